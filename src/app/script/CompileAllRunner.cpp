#include "app/script/CompileAllRunner.h"

#include "app/script/CompileOutput.h"
#include "core/script/compile/CompileOrder.h"

namespace wf::app {

CompileAllRunner::CompileAllRunner(wf::ResourceMap& map, wf::CompileTables tables,
                                   std::vector<std::filesystem::path> sources, QObject* parent)
    : QObject(parent), map_(map), tables_(std::move(tables)), sources_(std::move(sources)) {}

CompileAllRunner::~CompileAllRunner() {
    Cancel();
    Wait();
}

void CompileAllRunner::Start() {
    if (worker_.joinable() || done_) return;
    worker_ = std::thread([this] { Run(); });
}

void CompileAllRunner::Wait() {
    if (worker_.joinable()) worker_.join();
}

void CompileAllRunner::Run() {
    int compiled = 0, failed = 0;
    // Worked out here rather than by the caller: it reads every source.
    const std::vector<std::filesystem::path> order = wf::InCompileOrder(map_.Game(), sources_);
    for (std::size_t i = 0; i < order.size() && !cancel_; ++i) {
        const std::filesystem::path& source = order[i];
        emit scriptStarted(static_cast<int>(i), QString::fromStdString(source.stem().string()));
        // One log per script, so its lines and counts can be handed over as it finishes.
        wf::CompileLog log;
        const bool ok = wf::CompileScriptFile(map_, tables_, source, log);
        QStringList lines = CompileOutputLines(log.Results());
        lines << QString::fromStdString(log.Summary());
        ++compiled;
        if (!ok) ++failed;
        emit scriptCompiled(static_cast<int>(i), lines, ok);
    }
    done_ = true;
    emit finished(compiled, failed, cancel_);
}

}  // namespace wf::app
