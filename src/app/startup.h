#pragma once

#include "base/runoptions.h"
#include "base/ui/appcontext.h"

#include <QString>

#include <memory>

namespace stavex {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm7;

// One run of the program: its state, its sounds and its windows. Destroying it
// ends the run as closing the main window does (the exit steps run), then
// deletes the windows, so another run can start in the same process.
class Run {
public:
    Run();
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    AppContext &context() { return *m_context; }
    SharedState &state() { return m_context->state; }
    // The windows; one not made yet is made by asking for it.
    TForm1 *form1() const;
    TForm2 *form2() const;
    TForm3 *form3() const;
    TForm4 *form4() const;
    TForm5 *form5() const;
    TForm7 *form7() const;
    Sounds *sounds() const { return m_context->sounds; }

    // Keeps a running total that closing would ask about in the recovery file of
    // the work folder, asking nothing, for the next start to offer; a failure is
    // only logged. Returns whether a total was kept.
    bool keepUnsavedTotal();

    // The windows of the run, deleted in the reverse order of their creation.
    struct Windows;

private:
    friend std::unique_ptr<Run> startRun(const QString &, const RunOptions &);
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<Sounds> m_sounds;
    std::unique_ptr<Windows> m_windows;
};

// Starts a run in workFolder (made the current folder): creates the main window,
// runs its start-up and shows it; the other windows are made when first wanted.
// A total an earlier run kept unsaved is then offered back: Yes restores it as
// the unsaved running total, No deletes it. A termination signal during the
// start leaves the window hidden and offers nothing.
std::unique_ptr<Run> startRun(const QString &workFolder, const RunOptions &options = {});

} // namespace stavex
