#pragma once
// The commands on the rows of a resource list: rename, delete, export. Each asks its questions
// and shows its messages through the Prompter; the files are read and written by core.

#include <functional>
#include <string>
#include <vector>

#include "core/resources/ResourceBlob.h"

namespace wf {
class ResourceMap;
}

namespace wf::app {

class Prompter;

/// Renames a resource in game.ini; warns about an invalid name. True when the name was taken.
bool RenameResource(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                    const std::string& name);
/// How a resource is named to the user when it is deleted: "Main (Script.000)", or
/// "View.005" for a resource without a name of its own.
std::string DeleteLabel(const wf::ResourceBlob& blob);
/// Asks "Delete %s?" or "Delete these %d items?" (naming them) with No as the default, and
/// deletes each resource on Yes, handing "Deleted %s." to `report` for each. Returns the
/// number deleted; the first failure (shown by the prompter) stops the rest.
int DeleteResources(wf::ResourceMap& map, Prompter& prompter,
                    const std::vector<wf::ResourceBlob>& blobs,
                    const std::function<void(const std::string&)>& report = {});
/// Asks before a rebuild (how many resources into which package), rebuilds on Yes and tells
/// what was done. A damaged game is refused with the reason.
bool RebuildResources(wf::ResourceMap& map, Prompter& prompter);

}  // namespace wf::app
