#pragma once
// What both screenshot programs need: a prompter that prints instead of showing boxes, and a
// wait that lets the windows draw.

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <string>

#include "app/base/Prompter.h"

namespace wf::app::screenshots {

/// Prints messages instead of showing boxes, and answers every question with No.
class PrintingPrompter : public Prompter {
  public:
    void Warning(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void Error(const std::string& text) override { Warning(text); }
    bool AskYesNo(const std::string& text) override {
        Warning(text);
        return false;
    }
    bool AskYesNoDefaultNo(const std::string& text) override { return AskYesNo(text); }
    void Inform(const std::string& text) override { Warning(text); }
};

/// Lets the windows draw and the workers finish for a while.
inline void Settle(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 20) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

}  // namespace wf::app::screenshots
