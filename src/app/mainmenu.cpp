/*
 * Builds the main window's row of menu buttons and ties each item to a call on the job, the
 * running total or the window. The constructor creates the items once, without texts, and lists
 * them with their text keys, so that applyLanguage can retitle them without rebuilding. Items that
 * depend on the work are refreshed separately: showSteps follows the session's changed signal, and
 * fillRecent runs whenever the recent submenu opens. The items keep references to the objects they
 * call, which must therefore live as long as the items can be triggered.
 */
#include "app/mainmenu.h"

#include "app/form1.h"
#include "base/ui/guard.h"
#include "calc/ui/calcactions.h"
#include "calc/ui/calcpages.h"
#include "i18n/menu_texts.h"
#include "results/totalsession.h"
#include "results/ui/jobactions.h"
#include "results/ui/totalactions.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include <functional>
#include <optional>

namespace stavex {

namespace {

// The platform's standard keys, or keys of our own where it binds none (as
// for "save as" outside some desktops).
QList<QKeySequence> keysFor(QKeySequence::StandardKey standard, const QKeySequence &own = {}) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    // The fallback is used only where the platform binds nothing, so it never competes with a
    // native key.
    if (keys.isEmpty() && !own.isEmpty())
        keys << own;
    return keys;
}

// The calculator whose page is shown, where its linings can be compared.
std::optional<Calculator> comparablePage(const TForm1 &main) {
    // Pages are compared by pointer with the notebook's current widget, so a calculator page must
    // sit directly in the notebook, not inside a wrapper. Any page other than these three gives
    // nullopt.
    const QWidget *shown = main.notebook()->currentWidget();
    const CalcPages &pages = *main.calcPages();
    if (shown == pages.roomPage())
        return Calculator::Room;
    if (shown == pages.ceilingPage())
        return Calculator::Ceiling;
    if (shown == pages.wallPage())
        return Calculator::Wall;
    return std::nullopt;
}

} // namespace

MainMenu::MainMenu(TForm1 &main, JobActions &jobs, TotalActions &total)
    : QObject(&main), m_jobs(jobs), m_session(jobs.session()) {
    m_bar = new QWidget(&main);
    m_bar->setObjectName(QStringLiteral("MainMenu"));
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto menuButton = [this, row](const char *name, QMenu *&menu) {
        auto *button = new QToolButton(m_bar);
        button->setObjectName(QStringLiteral("%1Button").arg(QLatin1String(name)));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The menu is assigned through the reference, which sets m_job or m_help before the click
        // handler copies the pointer.
        menu = new QMenu(button);
        menu->setObjectName(QLatin1String(name));
        // Opened below the button on a click or its Alt key, as a menu bar's
        // title opens its menu (a button's own menu would draw an arrow).
        connect(button, &QToolButton::clicked, menu,
                [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
        row->addWidget(button);
        return button;
    };
    // Both menus must exist before the first item is added to them.
    m_jobButton = menuButton("MenuJob", m_job);
    m_helpButton = menuButton("MenuHelp", m_help);
    row->addStretch(1);

    const auto item = [this, &main](QMenu *menu, const char *key, const QList<QKeySequence> &keys,
                                    const std::function<void()> &run) {
        // The text stays empty until applyLanguage fills it in at the end of the constructor.
        QAction *action = menu->addAction(QString());
        action->setObjectName(QStringLiteral("Menu.%1").arg(QLatin1String(key)));
        action->setShortcuts(keys);
        // A hidden menu's keys reach nothing: the window takes them too.
        if (!keys.isEmpty())
            main.addAction(action);
        connect(action, &QAction::triggered, this, run);
        // Only the pointer to the key is kept, so pass a string literal or something that lives as
        // long as the menu.
        m_items.append({action, key});
        return action;
    };
    item(m_job, "new", keysFor(QKeySequence::New), [&jobs] { jobs.newJob(); });
    item(m_job, "open", keysFor(QKeySequence::Open), [&jobs] { jobs.openJob(); });
    m_recent = m_job->addMenu(QString());
    m_recent->setObjectName(QStringLiteral("MenuRecent"));
    // The submenu does not go through item, so its own action is listed by hand to get its text.
    m_items.append({m_recent->menuAction(), "recent"});
    connect(m_recent, &QMenu::aboutToShow, this, &MainMenu::fillRecent);
    item(m_job, "save", keysFor(QKeySequence::Save), [&jobs] { jobs.saveJob(); });
    item(m_job, "saveAs",
         keysFor(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
         [&jobs] { jobs.saveJobAs(); });
    m_job->addSeparator();
    item(m_job, "export", {}, [&jobs] { jobs.exportEstimate(); });
    item(m_job, "print", keysFor(QKeySequence::Print), [&total] { total.printEstimate(); });
    item(m_job, "entries", {}, [&jobs] { jobs.showEntries(); });
    item(m_job, "buyList", {}, [this] { emit buyListWanted(); });
    item(m_job, "quote", {}, [&jobs] { jobs.showQuote(); });
    // As the page's own "Сравнить варианты"; only where the page has one.
    m_compare = item(m_job, "compare", {}, [&main] {
        // The page is looked up again on triggering, because the enabled state is set only when
        // the menu opens.
        if (const std::optional<Calculator> calculator = comparablePage(main))
            runGuarded(&main, [&] { main.calcActions()->compareVariants(*calculator); });
    });
    connect(m_job, &QMenu::aboutToShow, this,
            [this, &main] { m_compare->setEnabled(comparablePage(main).has_value()); });
    m_job->addSeparator();
    m_undo = item(m_job, "undo", keysFor(QKeySequence::Undo), [&jobs] { jobs.undo(); });
    m_redo = item(m_job, "redo", keysFor(QKeySequence::Redo), [&jobs] { jobs.redo(); });
    m_reprice = item(m_job, "reprice", {}, [&jobs] { jobs.reprice(); });
    // Undo and redo have shortcuts that work without opening the menu, and a disabled action
    // ignores its shortcut. Their state must therefore follow each change of the session, not the
    // menu's aboutToShow.
    connect(&jobs.session(), &TotalSession::changed, this, &MainMenu::showSteps);
    m_job->addSeparator();
    // Closing the window, rather than quitting the application, runs its closeEvent first.
    item(m_job, "exit", keysFor(QKeySequence::Quit), [&main] { main.close(); });
    item(m_help, "manual", keysFor(QKeySequence::HelpContents),
         [&main] { main.AdvGlowButton3Click(); });
    item(m_help, "about", {}, [&main] { main.showProductPage(); });

    // Needs the undo, redo, reprice and recent members set, since it runs showSteps and
    // fillRecent. It also comes before the bar is measured below, so the height is taken with the
    // buttons' texts in place.
    applyLanguage(QStringLiteral("ru"));
    // Above the designed controls: the window grows by the bar's height.
    main.layout()->setMenuBar(m_bar);
    // The size is fixed, so the window would not grow by itself and the bar would take its height
    // from the controls. A window 600 high with a bar of 24 becomes 624. The window needs its own
    // layout before this constructor runs.
    main.setFixedSize(main.width(), main.height() + m_bar->sizeHint().height());
}

void MainMenu::applyLanguage(const QString &languageCode) {
    const i18n::Lang lang = i18n::langOf(languageCode);
    // Returning before m_lang changes keeps later refreshes in the last language that had texts.
    if (lang == i18n::Lang::None)
        return;
    m_jobButton->setText(i18n::menuText("job", lang));
    m_helpButton->setText(i18n::menuText("help", lang));
    // Set before the two refreshes below, which read it.
    m_lang = lang;
    for (const auto &[action, key] : m_items)
        action->setText(i18n::menuText(key, lang));
    // The loop has just given undo and redo their plain texts, so the step names are put back.
    showSteps();
    fillRecent();
}

void MainMenu::showSteps() {
    // "Отменить: прибавить": the step the item takes, greyed when there is none.
    const QString undo = m_session.undoText();
    const QString redo = m_session.redoText();
    // An empty text from the session means there is no step to take.
    m_undo->setEnabled(!undo.isEmpty());
    m_redo->setEnabled(!redo.isEmpty());
    m_undo->setText(undo.isEmpty() ? i18n::menuText("undo", m_lang)
                                   : i18n::menuText("undoStep", m_lang).arg(undo));
    m_redo->setText(redo.isEmpty() ? i18n::menuText("redo", m_lang)
                                   : i18n::menuText("redoStep", m_lang).arg(redo));
    m_reprice->setEnabled(m_session.jobPricing().has_value());
}

void MainMenu::fillRecent() {
    m_recent->clear();
    const QStringList &paths = m_jobs.recentJobs();
    // The position becomes the mnemonic, so the first job opens with 1. An ampersand in a file
    // name is doubled or it would be taken as a mnemonic: "A & B" in first place gives "&1 A &&
    // B". The name is inserted last, so a "%1" inside it is not replaced.
    for (int i = 0; i < paths.size(); ++i) {
        // "&1 квартира Иванова.stavexjob", the whole path in the tip.
        QAction *action = m_recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(paths[i]).fileName().replace(QLatin1Char('&'), QLatin1String("&&"))));
        action->setObjectName(QStringLiteral("Menu.recent%1").arg(i + 1));
        action->setToolTip(paths[i]);
        // The path is copied into the handler, which then depends neither on the list nor on an
        // index that may have moved.
        connect(action, &QAction::triggered, this,
                [this, path = paths[i]] { m_jobs.openJobFile(path); });
    }
    if (paths.isEmpty())
        m_recent->addAction(i18n::menuText("noRecent", m_lang))->setEnabled(false);
    // QMenu does not show its items' tips unless this is turned on.
    m_recent->setToolTipsVisible(true);
}

} // namespace stavex
