#pragma once

namespace gf {

// Keeps the store's folder across runs. On the desktop the folder is the disk and a full sync is
// all it takes; a browser keeps the folder in memory and copies it to its persistent storage.
//
// Called after a commit that synced fully (a level won, a reward, a purchase, a pause, quit): the
// folder is made to last now.
void PersistStoreFolder();
// Called after any other commit: the folder is made to last within a few seconds.
void NoteStoreFolderWritten();

}  // namespace gf
