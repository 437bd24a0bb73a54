#pragma once
// The program's one lock: the loader thread holds it while it creates anything that touches the renderer and
// while it raises the loading percentage; the main thread holds it for each whole loading frame.
#include "platform/thread.h"

extern platform::Lock LOADER_LOCK;
