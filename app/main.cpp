#include "engine/core/engine.h"

int main() {
    gf::Engine engine;
    return 0;
}
