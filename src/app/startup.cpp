#include "app/startup.h"

#include "app/form1.h"
#include "app/languageswitch.h"
#include "base/ui/sounds.h"
#include "base/ui/widgets.h"
#include "calc/ui/calcactions.h"
#include "calc/ui/calcpages.h"
#include "drawing/ui/form3.h"
#include "drawing/ui/form4.h"
#include "online/ui/form5.h"
#include "prices/ui/form2.h"
#include "results/ui/jobactions.h"
#include "results/ui/totalactions.h"
#include "theme/ui/form7.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace stavex {

struct Run::Windows {
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5; // the exit poll, never shown
    std::unique_ptr<TForm7> form7;
    // Qt's own texts (print and file dialogs, standard buttons) in Russian.
    std::unique_ptr<QTranslator> qtRussian;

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

TForm1 *Run::form1() const {
    return m_windows ? m_windows->form1.get() : nullptr;
}

TForm2 *Run::form2() const {
    return m_windows ? m_windows->form2.get() : nullptr;
}

TForm3 *Run::form3() const {
    return m_windows ? m_windows->form3.get() : nullptr;
}

TForm4 *Run::form4() const {
    return m_windows ? m_windows->form4.get() : nullptr;
}

TForm7 *Run::form7() const {
    return m_windows ? m_windows->form7.get() : nullptr;
}

Run::~Run() {
    if (m_windows && m_windows->form1)
        m_windows->form1->FormDestroy();
    m_windows.reset();
}

namespace {

// Qt's own dialogs speak the language of the windows: Russian with Qt's Russian
// translation installed, English without it. A missing translation leaves Qt's
// English texts.
void followLanguageInQtDialogs(QTranslator *translator, const QString &code) {
    if (translator->isEmpty())
        return;
    if (code == QLatin1String("eng"))
        QCoreApplication::removeTranslator(translator);
    else if (code == QLatin1String("ru"))
        QCoreApplication::installTranslator(translator);
}

// The windows talk to each other only through these connections. They are
// direct, so a handler's signal runs its receiver before the handler goes on.
void connectWindows(const Run::Windows &w) {
    TForm1 *main = w.form1.get();
    CalcActions *calc = main->calcActions();
    QObject::connect(calc, &CalcActions::planStarted, w.form3.get(), &TForm3::applyPlanStart);
    QObject::connect(calc, &CalcActions::planReady, w.form3.get(), &TForm3::applyPlan);
    QObject::connect(calc, &CalcActions::drawingRequested, w.form4.get(), &TForm4::recreateAndShow);
    QObject::connect(w.form4.get(), &TForm4::clickSoundRequested, main, &TForm1::click);
    QObject::connect(w.form3.get(), &TForm3::addRequested, main,
                     [main] { main->totalActions()->add(); });
    QObject::connect(w.form7.get(), &TForm7::themeChosen, main, &TForm1::applyThemeIcons);

    LanguageSwitch *language = main->languageSwitch();
    language->setPlanWindow(w.form3.get());
    QObject::connect(language, &LanguageSwitch::languageApplied, w.form4.get(),
                     &TForm4::applyLanguage);
    QObject::connect(language, &LanguageSwitch::languageApplied, w.form2.get(),
                     &TForm2::applyLanguage);
    QObject::connect(language, &LanguageSwitch::languageApplied, w.form5.get(),
                     &TForm5::applyLanguage);
    QObject::connect(language, &LanguageSwitch::languageApplied, w.form7.get(),
                     &TForm7::applyLanguage);
    QObject::connect(language, &LanguageSwitch::languageApplied, main,
                     [translator = w.qtRussian.get()](const QString &code) {
                         followLanguageInQtDialogs(translator, code);
                     });
}

} // namespace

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

    w.qtRussian = std::make_unique<QTranslator>();
    if (w.qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(w.qtRussian.get()); // every run starts in Russian
    w.form1 = std::make_unique<TForm1>(ctx);
    w.form1->FormCreate();

    w.form2 = std::make_unique<TForm2>(ctx);
    w.form3 = std::make_unique<TForm3>(ctx);
    w.form4 = std::make_unique<TForm4>(ctx);
    w.form5 = std::make_unique<TForm5>(ctx);
    w.form7 = std::make_unique<TForm7>(ctx);
    connectWindows(w);

    TForm1 *main = w.form1.get();
    auto *jobs = new JobActions(ctx, *main->totalActions(),
                                {main->memo1(), main->currency1Button(), main->currency2Button(),
                                 main->currencyName1Edit(), main->currencyName2Edit()},
                                main);
    CalcPages *pages = main->calcPages();
    jobs->watchCalculators(pages->roomButton(), pages->ceilingButton(), pages->wallButton(),
                           pages->floorButton());
    main->setUnsavedTotalTest([jobs] { return jobs->totalIsUnsaved(); });

    w.form1->setOtherWindows(w.form2.get(), w.form7.get());
    w.form1->FormShow();
    w.form1->move(112, 193);
    w.form1->show();
    return run;
}

} // namespace stavex
