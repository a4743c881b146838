#pragma once
// The commands on the rows of a resource list: rename, delete, export. Each asks its questions
// and shows its messages through the Prompter; the files are read and written by core.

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
/// Asks "Delete %s?" or "Delete these %d items?" and deletes each resource on Yes.
/// Returns the number deleted.
int DeleteResources(wf::ResourceMap& map, Prompter& prompter,
                    const std::vector<wf::ResourceBlob>& blobs);

}  // namespace wf::app
