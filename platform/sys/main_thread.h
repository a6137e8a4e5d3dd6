#pragma once
// Work handed from another thread to the program's main (GUI) thread.
#include <functional>

namespace sys {

// Queues `work` to run on the thread of the application object, from its event loop; returns at
// once. FALSE (and nothing queued) when the program has no application object.
bool PostToMainThread(std::function<void()> work);

}  // namespace sys
