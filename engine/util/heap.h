#pragma once

namespace gf {

// The C library's heap, kept close to what is in use. Large blocks (pictures, copies, decoded
// sounds) are given back to the system as soon as they are freed, instead of staying in the heap
// at the size of the busiest moment; called once at start.
void KeepHeapSmall();
// Gives free heap pages back to the system (after a scene change lets the old scene's pictures go).
void ReturnFreeHeap();

}  // namespace gf
