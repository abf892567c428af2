#include "engine/storage/store_folder.h"

#include <emscripten.h>

namespace gf {

// The page (dist/web/pre.js) owns the copy to IndexedDB: it runs one copy at a time and folds
// requests that arrive meanwhile into the next.
void PersistStoreFolder() {
    EM_ASM({
        if (Module.glintfallPersist) Module.glintfallPersist(true);
    });
}

void NoteStoreFolderWritten() {
    EM_ASM({
        if (Module.glintfallPersist) Module.glintfallPersist(false);
    });
}

}  // namespace gf
