#include "app/startup.h"

#include "app/form1.h"
#include "base/ui/sounds.h"
#include "base/ui/widgets.h"
#include "calc/ui/calcpages.h"
#include "drawing/ui/form3.h"
#include "drawing/ui/form4.h"
#include "online/ui/form5.h"
#include "prices/ui/form2.h"
#include "results/ui/jobactions.h"
#include "results/ui/totalactions.h"
#include "theme/ui/form7.h"

#include <QDir>

namespace stavex {

// Windows of the run, deleted in the reverse order of their creation.
struct Run::Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5; // the exit poll, never shown
    std::unique_ptr<TForm7> form7;

    ~Windows() {
        form7.reset();
        form5.reset();
        form4.reset();
        form3.reset();
        form2.reset();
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

    w.form2 = std::make_unique<TForm2>(ctx);
    ctx.form2 = w.form2.get();
    w.form3 = std::make_unique<TForm3>(ctx);
    ctx.form3 = w.form3.get();
    w.form4 = std::make_unique<TForm4>(ctx);
    ctx.form4 = w.form4.get();
    QObject::connect(w.form4.get(), &TForm4::clickSoundRequested, w.form1.get(), &TForm1::click);
    w.form5 = std::make_unique<TForm5>(ctx);
    ctx.form5 = w.form5.get();
    QObject::connect(w.form3.get(), &TForm3::addRequested, w.form1.get(),
                     [form1 = w.form1.get()] { form1->totalActions()->add(); });
    w.form7 = std::make_unique<TForm7>(ctx);
    ctx.form7 = w.form7.get();

    TForm1 *main = w.form1.get();
    auto *jobs = new JobActions(ctx, *main->totalActions(),
                                {main->memo1(), main->currency1Button(), main->currency2Button(),
                                 main->currencyName1Edit(), main->currencyName2Edit()},
                                main);
    CalcPages *pages = main->calcPages();
    jobs->watchCalculators(pages->roomButton(), pages->ceilingButton(), pages->wallButton(),
                           pages->floorButton());

    w.form1->setOtherWindows(w.form2.get(), w.form7.get());
    w.form1->FormShow();
    w.form1->move(112, 193);
    w.form1->show();
    return run;
}

} // namespace stavex
