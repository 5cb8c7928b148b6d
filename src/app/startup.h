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
std::unique_ptr<Run> startRun(const QString &workFolder, const RunOptions &options = {});

} // namespace stavex
