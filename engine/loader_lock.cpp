/*
 * Defines the single lock shared by the loader and main threads.
 */
#include "engine/loader_lock.h"

platform::Lock LOADER_LOCK;
