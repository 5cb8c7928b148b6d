#include "app/startup.h"

#include "app/ui/form1.h"
#include "app/ui/sounds.h"
#include "drawing/ui/form3.h"
#include "theme/ui/form7.h"

#include <QDir>

namespace stavex {

// Windows of the run, deleted in the reverse order of their creation.
struct Run::Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm7> form7;

    ~Windows() {
        form7.reset();
        form3.reset();
        form1.reset();
    }
};

Run::Run() = default;

Run::~Run() {
    if (m_windows && m_windows->form1)
        m_windows->form1->FormDestroy();
    m_windows.reset();
}

std::unique_ptr<Run> startRun(const QString &workFolder, const RunOptions &options) {
    auto run = std::make_unique<Run>();
    run->m_context = std::make_unique<AppContext>();
    AppContext &ctx = *run->m_context;
    ctx.options = options;
    ctx.workFolder = QDir(workFolder).absolutePath();
    QDir::setCurrent(ctx.workFolder);
    run->m_sounds = std::make_unique<Sounds>(options.sounds);
    ctx.sounds = run->m_sounds.get();
    run->m_windows = std::make_unique<Run::Windows>();
    Run::Windows &w = *run->m_windows;

    w.form1 = std::make_unique<TForm1>(ctx);
    ctx.form1 = w.form1.get();
    w.form1->FormCreate();

    w.form3 = std::make_unique<TForm3>(ctx);
    ctx.form3 = w.form3.get();
    w.form7 = std::make_unique<TForm7>(ctx);
    ctx.form7 = w.form7.get();

    w.form1->setOtherWindows(nullptr, w.form7.get());
    w.form1->FormShow();
    w.form1->move(112, 193);
    w.form1->show();
    return run;
}

} // namespace stavex
