/*
 * Looks up wizard pages and groups by number with linear searches through the script's tables.
 */
#include "setup/SetupTables.h"

#include <algorithm>

bool TdmSetupClient::HasDialog(int id) const {
    return std::find(mtDialogs.begin(), mtDialogs.end(), id) != mtDialogs.end();
}

// Null when no group has the id; of duplicates the first row wins. The pointer is valid only until
// mtGroups is resized.
const TGroupRow* TdmSetupClient::FindGroup(int groupId) const {
    auto it = std::find_if(mtGroups.begin(), mtGroups.end(),
                           [groupId](const TGroupRow& g) { return g.GroupSetupID == groupId; });
    return it == mtGroups.end() ? nullptr : &*it;
}
