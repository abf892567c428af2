#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace gf {
class GameObject;
}

namespace glintfall {

// A consent panel inside a scene, for a player whose consent to personalised ads was never stored
// although the consent popup was answered (a save from before the question existed).
class GDPC : public Singleton<GDPC> {
public:
    gf::WeakRef<gf::Text> textGDPC;
    std::string urlGDPC;
    gf::WeakRef<gf::GameObject> GDPCObj;

    void InitGDPC();
    void OpenLink();
    void Yes();
    void No();

protected:
    // Offers itself once the consent popup has been answered before (the popup asks otherwise).
    void Start() override;

private:
    void Answer(const char* value);
};

}  // namespace glintfall
