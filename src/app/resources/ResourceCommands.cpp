/*
 * Carries out rename, delete and rebuild on a game's resources. Each asks its questions through
 * the Prompter, hands the work to the ResourceMap or to game.ini, and turns each failure into a
 * warning with a false or zero result.
 */
#include "app/resources/ResourceCommands.h"

#include <cctype>

#include "app/base/Prompter.h"
#include "app/base/Text.h"
#include "app/resources/GameIni.h"
#include "core/base/CaseFold.h"
#include "core/resources/ResourceMap.h"
#include "core/resources/ResourceName.h"

namespace wf::app {

bool RenameResource(wf::ResourceMap& map, Prompter& prompter, const wf::ResourceBlob& blob,
                    const std::string& name) {
    // The name is checked before game.ini is touched, so an invalid name never reaches the file.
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

std::string DeleteLabel(const wf::ResourceBlob& blob) {
    const std::string title = Format("%s.%03d", wf::TypeName(blob.type), blob.number);
    // The name is dropped when it is empty or matches the number's default name in any case.
    // Script 0 named "Main" gives "Main (Script.000)"; an unnamed View 5 gives "View.005".
    if (blob.name.empty() || wf::EqualsNoCase(blob.name, wf::DefaultResourceName(blob.number)))
        return title;
    return blob.name + " (" + title + ")";
}

int DeleteResources(wf::ResourceMap& map, Prompter& prompter,
                    const std::vector<wf::ResourceBlob>& blobs,
                    const std::function<void(const std::string&)>& report) {
    if (blobs.empty()) return 0;
    std::string question;
    if (blobs.size() == 1) {
        question = Format("Delete %s?", DeleteLabel(blobs.front()).c_str());
    } else {
        // Every item is named, so the question cannot be about rows the user does not see.
        question = Format("Delete these %d items?", static_cast<int>(blobs.size()));
        // At most ten items are listed. For 13 items the question names the first ten and ends
        // "... and 3 more".
        constexpr std::size_t kNamedItems = 10;
        for (std::size_t i = 0; i < blobs.size() && i < kNamedItems; ++i)
            question += "\n" + DeleteLabel(blobs[i]);
        if (blobs.size() > kNamedItems)
            question += Format("\n... and %d more", static_cast<int>(blobs.size() - kNamedItems));
    }
    // No is the default answer, so pressing Enter deletes nothing.
    if (!prompter.AskYesNoDefaultNo(question)) return 0;
    // The first failure is shown and stops the rest.
    int deleted = 0;
    for (const auto& blob : blobs) {
        // Resources deleted before a failure stay deleted, and the count returned includes them.
        if (wf::Result r = map.Delete(blob); !r) {
            prompter.Warning(r.Text());
            break;
        }
        ++deleted;
        if (report) report("Deleted " + DeleteLabel(blob) + ".");
    }
    return deleted;
}

bool RebuildResources(wf::ResourceMap& map, Prompter& prompter) {
    // Planning comes first, so a game that cannot be rebuilt is refused with its reason before any
    // question is asked.
    wf::Valued<wf::RebuildPlan> plan = map.PlanRebuild();
    if (!plan) {
        prompter.Warning(wf::RebuildFailureMessage(plan.result));
        return false;
    }
    if (!prompter.AskYesNo(wf::RebuildQuestion(plan.value))) return false;
    // Rebuild fills done, and the summary reports what was actually done rather than what was
    // planned.
    wf::RebuildPlan done;
    if (wf::Result r = map.Rebuild(&done); !r) {
        prompter.Warning(r.Text());
        return false;
    }
    prompter.Inform(wf::RebuildSummary(done));
    return true;
}

}  // namespace wf::app
