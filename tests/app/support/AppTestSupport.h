#pragma once
// Helpers for the window tests: a prompter that records messages and answers questions from a
// script, a launcher that records instead of starting programs, a private settings store, and
// a small game folder writer.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <deque>
#include <source_location>
#include <string>
#include <vector>

#include "app/base/Prompter.h"
#include "app/shell/ProcessLauncher.h"
#include "core/base/Result.h"
#include "core/resources/ResourceType.h"

namespace wf::app::test {

/// Records every message; questions take the queued answers (No when none are queued).
class RecordingPrompter : public Prompter {
  public:
    void Warning(const std::string& text) override { warnings.push_back(text); }
    void Error(const std::string& text) override { errors.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    /// Recorded in `questions` too, and in `defaultNoQuestions`.
    bool AskYesNoDefaultNo(const std::string& text) override {
        defaultNoQuestions.push_back(text);
        return AskYesNo(text);
    }
    void Inform(const std::string& text) override { infos.push_back(text); }

    std::vector<std::string> warnings, errors, questions, defaultNoQuestions, infos;
    std::deque<bool> answers;
};

/// Records the programs it is asked to start.
class RecordingLauncher : public ProcessLauncher {
  public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
        QString outputFile;
    };
    wf::Result StartDetached(const QString& program, const QStringList& arguments,
                             const QString& folder, const QString& outputFile,
                             qint64* pid) override {
        starts.push_back({program, arguments, folder, outputFile});
        if (!succeed) return wf::Result::Fail(wf::kFail, "not started");
        QFile file(outputFile);
        if (!output.isEmpty() && file.open(QIODevice::Append)) file.write(output);
        if (pid) *pid = 1;
        return wf::Result::Success();
    }
    bool IsRunning(qint64) override { return running; }
    QString FindProgram(const QString& name) override {
        return programs.contains(name) ? programPath + name : QString();
    }
    std::vector<Start> starts;
    QStringList programs;  // the programs "installed", found in programPath
    QString programPath = "/usr/bin/";
    bool succeed = true;
    bool running = true;  // what IsRunning says of every started program
    QByteArray output;    // what every started program writes to its output file
};

/// Fails the running test with the step's reason when a setup step in a helper did not succeed
/// (helpers that return a value cannot use QVERIFY).
void RequireOk(const wf::Result& step,
               std::source_location where = std::source_location::current());

/// Points QSettings at a fresh private folder so tests never touch the user's settings.
void UsePrivateSettings();

/// One resource of a test game, stored without compression.
struct TestResource {
    wf::ResourceType type;
    int number;
    std::vector<std::uint8_t> bytes;
    int package = 1;
};

/// Writes resource.map, the packages and game.ini (when `ini` is not empty) into `folder`.
void WriteTestGame(const QString& folder, const std::vector<TestResource>& resources,
                   const std::string& ini = {});

}  // namespace wf::app::test
