#include "app/resources/ResourceCommands.h"

#include <cctype>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/resources/GameIni.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"

namespace wf::app {

bool RenameResource(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                    const std::string& name) {
    if (!wf::IsValidResourceName(name)) {
        prompter.Warning(wf::InvalidResourceNameMessage(name));
        return false;
    }
    if (wf::Result r = RenameResourceIni(map, blob.type, blob.number, name); !r) {
        prompter.Warning(r.Text());
        return false;
    }
    return true;
}

int DeleteResources(wf::ResourceMap& map, Prompter& prompter,
                    const std::vector<wf::ResourceBlob>& blobs) {
    if (blobs.empty()) return 0;
    std::string question = blobs.size() == 1
                               ? Format("Delete %s?", blobs.front().name.c_str())
                               : Format("Delete these %d items?", static_cast<int>(blobs.size()));
    if (!prompter.AskYesNo(question)) return 0;
    // The map shows each failure; the first one stops the rest.
    int deleted = 0;
    for (const auto& blob : blobs) {
        if (!map.Delete(blob)) break;
        ++deleted;
    }
    return deleted;
}

bool RebuildResources(wf::ResourceMap& map, Prompter& prompter) {
    wf::Valued<wf::RebuildPlan> plan = map.PlanRebuild();
    if (!plan) {
        prompter.Warning(wf::RebuildFailureMessage(plan.result));
        return false;
    }
    if (!prompter.AskYesNo(wf::RebuildQuestion(plan.value))) return false;
    wf::RebuildPlan done;
    if (!map.Rebuild(true, &done)) return false;  // the map shows the failure
    prompter.Inform(wf::RebuildSummary(done));
    return true;
}

}  // namespace wf::app
