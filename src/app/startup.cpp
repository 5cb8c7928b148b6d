#include "app/startup.h"

#include "app/form1.h"
#include "app/jobhandover.h"
#include "app/languageswitch.h"
#include "app/mainmenu.h"
#include "app/termination.h"
#include "base/errors.h"
#include "base/numericinput.h"
#include "base/ui/guard.h"
#include "base/ui/sounds.h"
#include "base/ui/widgets.h"
#include "calc/labour.h"
#include "calc/ui/buylistwindow.h"
#include "calc/ui/calcactions.h"
#include "calc/ui/calcpages.h"
#include "calc/ui/packswindow.h"
#include "drawing/ui/form3.h"
#include "drawing/ui/form4.h"
#include "drawing/ui/onscreen.h"
#include "i18n/job_texts.h"
#include "online/ui/form5.h"
#include "prices/packs.h"
#include "prices/ui/form2.h"
#include "results/recoveryfile.h"
#include "results/slotfile.h"
#include "results/totalsession.h"
#include "results/ui/jobactions.h"
#include "results/ui/totalactions.h"
#include "theme/ui/form7.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QRegion>
#include <QStackedWidget>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <functional>

namespace stavex {

// The main window is made at start; the others when first wanted (a calculation,
// a click, a language switch), and the plan and drawing windows also in the
// first idle moment after the main window is on the screen, so that neither
// the start nor the first calculation waits for them.
struct Run::Windows {
    explicit Windows(AppContext &context) : ctx(context) {}
    AppContext &ctx;
    // The run's work: the total, its entries and the job; the windows show it.
    std::unique_ptr<TotalSession> session;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5; // the exit poll, never shown
    std::unique_ptr<TForm7> form7;
    JobActions *jobs = nullptr;      // owned by form1
    QPointer<BuyListWindow> buyList; // owned by form1
    QPointer<PacksWindow> packs;     // owned by form1
    // Qt's own texts (print and file dialogs, standard buttons) in Russian.
    std::unique_ptr<QTranslator> qtRussian;
    // The prices read at start, which the price list window starts with.
    StartPrices startPrices;

    TForm2 &priceList();
    TForm3 &plan();
    TForm4 &drawing();
    TForm5 &poll();
    TForm7 &themeChooser();
    BuyListWindow &buyListWindow();
    PacksWindow &packsWindow();

    ~Windows() {
        form7.reset();
        form5.reset();
        form4.reset();
        form3.reset();
        form2.reset();
        form1.reset();
        session.reset();
    }
};

TForm2 &Run::Windows::priceList() {
    if (!form2)
        form2 = std::make_unique<TForm2>(ctx, startPrices);
    return *form2;
}

TForm3 &Run::Windows::plan() {
    if (!form3) {
        form3 = std::make_unique<TForm3>(ctx);
        TForm1 *main = form1.get();
        QObject::connect(form3.get(), &TForm3::addRequested, main,
                         [main] { main->totalActions()->add(); });
    }
    return *form3;
}

TForm4 &Run::Windows::drawing() {
    if (!form4) {
        form4 = std::make_unique<TForm4>(ctx);
        QObject::connect(form4.get(), &TForm4::clickSoundRequested, form1.get(), &TForm1::click);
    }
    return *form4;
}

TForm5 &Run::Windows::poll() {
    if (!form5)
        form5 = std::make_unique<TForm5>(ctx);
    return *form5;
}

TForm7 &Run::Windows::themeChooser() {
    if (!form7) {
        form7 = std::make_unique<TForm7>(ctx);
        // The theme switches of the settings, as the boxes show them.
        if (ctx.state.HideBanner == 1)
            form7->hideBannerBox()->setChecked(true);
        if (ctx.state.HideLinkButtons == 1)
            form7->hideLinkButtonsBox()->setChecked(true);
        QObject::connect(form7.get(), &TForm7::themeChosen, form1.get(), &TForm1::applyThemeIcons);
    }
    return *form7;
}

namespace {

// What the buy list is made of: the job's entries and total, the estimate's
// currency and the language.
BuyListSource buyListSource(const Run::Windows &w) {
    const AppContext &ctx = w.ctx;
    BuyListSource source;
    source.languageCode = ctx.state.LanguageCode;
    source.entries = w.session->entries();
    source.total = w.session->total();
    // The currency of the estimate: the open job's while it keeps its prices.
    if (const std::optional<Pricing> &job = w.session->jobPricing()) {
        source.currency = job->currency;
        source.currencyName =
            job->currency == Currency::Second ? job->currencyName2 : job->currencyName1;
        return source;
    }
    const bool second = w.form1->currency2Button()->isChecked();
    source.currency = second ? Currency::Second : Currency::First;
    source.currencyName = fromAnsi(second ? ctx.state.CurrencyName2 : ctx.state.CurrencyName1);
    return source;
}

} // namespace

BuyListWindow &Run::Windows::buyListWindow() {
    if (!buyList) {
        TForm1 *main = form1.get();
        buyList = new BuyListWindow(
            ctx, [this] { return buyListSource(*this); }, main);
        QObject::connect(session.get(), &TotalSession::changed, buyList, &BuyListWindow::refresh);
        QObject::connect(main->currency2Button(), &QRadioButton::toggled, buyList,
                         &BuyListWindow::refresh);
        QObject::connect(main->languageSwitch(), &LanguageSwitch::languageApplied, buyList,
                         &BuyListWindow::applyLanguage);
        QObject::connect(buyList, &BuyListWindow::packsWanted, main,
                         [this] { packsWindow().showPacks(); });
    }
    return *buyList;
}

PacksWindow &Run::Windows::packsWindow() {
    if (!packs) {
        TForm1 *main = form1.get();
        packs = new PacksWindow(ctx, main);
        QObject::connect(main->languageSwitch(), &LanguageSwitch::languageApplied, packs,
                         &PacksWindow::applyLanguage);
        QObject::connect(packs, &PacksWindow::saved, main, [this] { buyListWindow().refresh(); });
    }
    return *packs;
}

Run::Run() = default;

TForm1 *Run::form1() const {
    return m_windows ? m_windows->form1.get() : nullptr;
}

TForm2 *Run::form2() const {
    return m_windows ? &m_windows->priceList() : nullptr;
}

TForm3 *Run::form3() const {
    return m_windows ? &m_windows->plan() : nullptr;
}

TForm4 *Run::form4() const {
    return m_windows ? &m_windows->drawing() : nullptr;
}

TForm5 *Run::form5() const {
    return m_windows ? &m_windows->poll() : nullptr;
}

TForm7 *Run::form7() const {
    return m_windows ? &m_windows->themeChooser() : nullptr;
}

bool Run::keepUnsavedTotal() {
    if (!m_windows || !m_windows->jobs || !m_windows->jobs->totalIsUnsaved())
        return false;
    const AppContext &ctx = *m_context;
    const i18n::Lang lang = i18n::langOf(ctx.state.LanguageCode);
    try {
        // As saving the job would keep it: the current prices matter only when
        // the total is not priced with the open job's own.
        const TotalSession &session = *m_windows->session;
        Pricing current;
        if (!session.jobPricing()) {
            try {
                current = m_windows->form1->totalActions()->currentPricing();
            } catch (const UserError &e) {
                // The total is kept without them rather than lost.
                qWarning("%s", qUtf8Printable(e.message()));
            }
        }
        writeRecoveryFile(
            ctx.workFolder,
            session.recovery(QDateTime::currentDateTime(), current,
                             calc::packTableToKeep(ctx.path(QLatin1String(calc::kPackFileName)))),
            lang);
        return true;
    } catch (const UserError &e) {
        qWarning("%s", qUtf8Printable(e.message()));
    }
    return false;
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

void showAt(QWidget &window, const QPoint &topLeft) {
    window.move(onScreen(window, topLeft));
    window.show();
    window.raise();
}

// Where the calculator's controls lie on the screen: the page's fields and
// buttons down to the main window's bottom row, and that row's buttons on the
// total ("Прибавить", "вычесть", ...), which reach past the page on either side.
// The plan and drawing windows a calculation opens leave them in view.
QRegion calculatorControls(const TForm1 &main) {
    QRect page;
    const QWidget *current = main.notebook()->currentWidget();
    if (!current)
        return QRegion();
    for (const QWidget *control : current->findChildren<QWidget *>()) {
        if (control->isVisible() && (qobject_cast<const QLineEdit *>(control) ||
                                     qobject_cast<const QAbstractButton *>(control) ||
                                     qobject_cast<const QComboBox *>(control)))
            page |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    if (page.isEmpty())
        return QRegion();
    page.setBottom(main.mapToGlobal(QPoint(0, main.height() - 1)).y());
    QRegion area(page);
    for (const QWidget *button : main.totalRowButtons()) {
        if (button->isVisible())
            area += QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    }
    return area;
}

// What the drawing window a calculation opens keeps clear of, most important
// first: the calculator's controls, then the plan window where it is shown.
QList<QRegion> clearOfDrawing(const Run::Windows &w) {
    QList<QRegion> areas{calculatorControls(*w.form1)};
    if (w.form3 && w.form3->isVisible())
        areas.append(QRegion(w.form3->frameGeometry()));
    return areas;
}

// Runs work once, in the first idle moment after window was first exposed (its
// first picture is on the screen by then).
class AfterFirstExposure : public QObject {
public:
    AfterFirstExposure(QWindow *window, std::function<void()> work)
        : QObject(window), m_window(window), m_work(std::move(work)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            // A timer rather than a posted call: events waiting (input, paint)
            // go first.
            auto *idle = new QTimer(this);
            idle->setSingleShot(true);
            QObject::connect(idle, &QTimer::timeout, this, [this] {
                m_work();
                deleteLater();
            });
            idle->start(0);
        }
        return false;
    }

private:
    QWindow *m_window;
    std::function<void()> m_work;
};

// The windows talk to each other only through these connections. They are
// direct, so a handler's signal runs its receiver before the handler goes on.
// A window not made yet is made by the first signal that needs it.
void connectWindows(Run::Windows &w) {
    TForm1 *main = w.form1.get();
    CalcActions *calc = main->calcActions();
    QObject::connect(calc, &CalcActions::planStarted, main,
                     [&w](const drawing::PlanUpdate &start) { w.plan().applyPlanStart(start); });
    QObject::connect(calc, &CalcActions::planReady, main, [&w](const drawing::PlanUpdate &plan) {
        w.plan().applyPlan(plan, calculatorControls(*w.form1));
    });
    QObject::connect(calc, &CalcActions::drawingRequested, main,
                     [&w](const QPoint &topLeft, const std::optional<QSize> &clientSize) {
                         w.drawing().recreateAndShow(topLeft, clientSize, clearOfDrawing(w));
                     });
    QObject::connect(main, &TForm1::priceListWanted, main,
                     [&w](const QPoint &topLeft) { showAt(w.priceList(), topLeft); });
    QObject::connect(main, &TForm1::themeChooserWanted, main,
                     [&w](const QPoint &topLeft) { showAt(w.themeChooser(), topLeft); });
    QObject::connect(main, &TForm1::buyListWanted, main, [&w] { w.buyListWindow().showList(); });

    LanguageSwitch *language = main->languageSwitch();
    language->setPlanWindow([&w]() -> TForm3 & { return w.plan(); });
    QObject::connect(language, &LanguageSwitch::languageApplied, main, [&w](const QString &code) {
        w.drawing().applyLanguage(code);
        w.priceList().applyLanguage(code);
        w.poll().applyLanguage(code);
        w.themeChooser().applyLanguage(code);
        followLanguageInQtDialogs(w.qtRussian.get(), code);
    });
}

// Offers the total an earlier run kept unsaved. A damaged file is refused with a
// message and left as it is, so that nothing the user may still want is lost;
// it is offered again once it can be read. A box that a termination signal ends
// answers nothing: the file stays for the next start.
void offerRecovery(AppContext &ctx, JobActions &jobs, QWidget *main) {
    const i18n::Lang lang = i18n::langOf(ctx.state.LanguageCode);
    std::optional<Recovery> recovery;
    try {
        recovery = readRecoveryFile(ctx.workFolder, lang);
    } catch (const UserError &e) {
        showError(main, i18n::jobText("recoveryRefused", lang).arg(e.message()));
        return;
    }
    if (!recovery)
        return;
    const QMessageBox::StandardButton answer =
        askQuestion(main, recoveryQuestion(*recovery, lang), QMessageBox::Yes | QMessageBox::No);
    if (terminationRequested())
        return;
    if (answer == QMessageBox::Yes) {
        if (jobs.restoreTotal(*recovery))
            removeRecoveryFile(ctx.workFolder);
    } else if (answer == QMessageBox::No) {
        removeRecoveryFile(ctx.workFolder);
    }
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
    run->m_windows = std::make_unique<Run::Windows>(ctx);
    Run::Windows &w = *run->m_windows;

    w.qtRussian = std::make_unique<QTranslator>();
    if (w.qtRussian->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(w.qtRussian.get()); // every run starts in Russian
    w.session = std::make_unique<TotalSession>(
        ctx.workFolder, [&ctx] { return i18n::langOf(ctx.state.LanguageCode); });
    w.form1 = std::make_unique<TForm1>(ctx, *w.session);
    w.form1->FormCreate();
    // The price file is read, and a missing one told, at start as well; the
    // price list window is made only when wanted.
    w.startPrices = readStartPrices(ctx, w.form1.get());

    connectWindows(w);

    TForm1 *main = w.form1.get();
    auto *jobs = new JobActions(ctx, *w.session, *main->totalActions(),
                                {main->memo1(), main->currency1Button(), main->currency2Button(),
                                 main->currencyName1Edit(), main->currencyName2Edit()},
                                main);
    main->totalActions()->setLabourCounter(&calc::labourQuantities);
    TotalSession *session = w.session.get();
    main->calcActions()->setComparePricing([main, session] {
        const Pricing p = main->totalActions()->currentPricing();
        return calc::ComparePricing{p.prices, p.currency, p.currencyName1, p.currencyName2,
                                    session->quote()};
    });
    QObject::connect(main->calcActions(), &CalcActions::calculated, session,
                     &TotalSession::calculated);
    QObject::connect(main->calcActions(), &CalcActions::lastResultCleared, session,
                     &TotalSession::lastResultCleared);
    main->setSaveChangesQuestion([jobs] { return jobs->askToSaveChanges(); });
    main->setOptionsCurrency([jobs] { return jobs->optionsCurrencySecond(); });
    QObject::connect(main->languageSwitch(), &LanguageSwitch::languageApplied, jobs,
                     &JobActions::applyLanguage);
    auto *menu = new MainMenu(*main, *jobs, *main->totalActions());
    QObject::connect(main->languageSwitch(), &LanguageSwitch::languageApplied, menu,
                     &MainMenu::applyLanguage);
    QObject::connect(menu, &MainMenu::buyListWanted, main, [&w] { w.buyListWindow().showList(); });
    w.jobs = jobs;
    // A job file a second start hands over opens here, with the window raised.
    if (!options.jobHandOverSocket.isEmpty()) {
        auto *handOver = new JobHandOver(main);
        QObject::connect(handOver, &JobHandOver::jobRequested, main,
                         [main, jobs](const QString &path) {
                             main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
                             main->show();
                             main->raise();
                             main->activateWindow();
                             jobs->openJobFile(path, true);
                         });
        if (!handOver->listen(options.jobHandOverSocket))
            qWarning("no hand-over of job files: %s", qUtf8Printable(handOver->errorString()));
    }

    // A run asked to end during its start ends without showing anything.
    if (terminationRequested())
        return run;
    w.form1->move(112, 193);
    w.form1->show();
    new AfterFirstExposure(w.form1->windowHandle(), [&w] {
        w.plan();
        w.drawing().warmUp();
    });
    offerRecovery(ctx, *jobs, main);
    if (!options.jobFile.isEmpty() && !terminationRequested())
        jobs->openJobFile(options.jobFile, true);
    return run;
}

} // namespace stavex
