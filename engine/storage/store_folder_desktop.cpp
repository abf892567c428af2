#include "engine/storage/store_folder.h"

namespace gf {

// SQLite's own syncs put the folder on the disk.
void PersistStoreFolder() {}
void NoteStoreFolderWritten() {}

}  // namespace gf
