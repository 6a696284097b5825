#pragma once
// A save the user did not ask for (a window's layout or placement as it closes): its failure
// (a store that cannot be reached, say) is not worth a message or keeping the window open.
#include <functional>

// Runs `save`; a failure only goes to the log, naming `what`.
void SaveQuietly(const char* what, const std::function<void()>& save);
