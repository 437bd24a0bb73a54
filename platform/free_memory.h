#pragma once
// Memory the process freed but the allocator still holds: a big burst of work (the loading, a cut) frees tens
// of MiB that the allocator keeps for later, resident and private, long after the game has come to rest.

namespace platform {

// Hands the free pages of every allocator arena back to the system; what is in use stays. Takes a few
// milliseconds for a heap of tens of MiB: call it when nothing waits, not per frame. True when anything was
// handed back.
bool ReturnFreeMemory();

}  // namespace platform
