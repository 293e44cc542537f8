/*
 * Destroying this module blocks until the save queue has emptied.
 */
#include "core/saved_data_flush_on_exit.h"

#include "core/saved_data_save_queue.h"

namespace Kestrova {

SavedDataFlushOnExit::~SavedDataFlushOnExit() { SavedDataSaveQueue::WaitIdle(); }

}  // namespace Kestrova
