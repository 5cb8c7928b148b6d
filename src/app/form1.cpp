/*
 * Builds and runs the main window: a tab column picks one of five left-hand pages, and a second
 * stack on the right shows the total, the last result, the options, the contacts or the product
 * page. The constructor makes the widgets and wires them to CalcActions, TotalActions and
 * LanguageSwitch, which do the calculating, totalling and language work. FormCreate then loads
 * settings and pictures and fills the fields, and FormDestroy writes the settings back and removes
 * temporary files. Options that outlive a widget, such as currency names and the theme, sit in the
 * shared state of the AppContext, which the edit handlers keep in step with what is typed.
 */
#include "app/form1.h"

#include "app/languageswitch.h"
#include "base/errors.h"
#include "base/imagefile.h"
#include "base/numbertext.h"
#include "base/numericinput.h"
#include "base/settingsfile.h"
#include "base/ui/guard.h"
#include "base/ui/sounds.h"
#include "base/ui/standardicons.h"
#include "base/ui/widgets.h"
#include "base/userstore.h"
#include "base/wholefile.h"
#include "calc/ui/calcactions.h"
#include "calc/ui/calcpages.h"
#include "i18n/base_texts.h"
#include "i18n/job_texts.h"
#include "i18n/main_texts.h"
#include "online/downloads.h"
#include "online/usagereport.h"
#include "results/slotfile.h"
#include "results/ui/totalactions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>

namespace stavex {

namespace {

// Names no language, so mainText uses its default; code that needs a particular language calls
// mainText with one instead.
QString t(const char *key) {
    return i18n::mainText(key);
}

// The currency name rule, on one line: a name with a control character (a pasted
// line break, a tab) marks the field, as a dimension that is not a number does,
// and the last good name stays.
void takeCurrencyName(QLineEdit *edit, QByteArray &name, i18n::Lang lang) {
    // The test runs on the converted name, not on the raw text, because the converted bytes are
    // what would be stored. With "eur" stored, a pasted "us", tab, "d" fails the test: the state
    // keeps "eur" and the message quotes both.
    const QByteArray typed = currencyName(edit->text());
    const bool oneLine = !hasControlCharacter(typed);
    if (oneLine)
        name = typed;
    // This runs for good names too: the empty message then replaces an earlier complaint under the
    // same "notOneLine" key.
    markField(edit, "notOneLine",
              oneLine ? QString()
                      : i18n::mainText("msg.nameNotOneLine", lang)
                            .arg(quotedText(edit->text()), fromAnsi(name)));
}

// Each cast picks one base part of the shared state, so the assignment replaces those sizes alone.
// The language, currency names and theme held in the same object keep their values, which matters
// because start-up calls this after some of them are set.
void clearTypedSizes(SharedState &s) {
    static_cast<RoomSizes &>(s) = RoomSizes{0, 0, 0, 0, 0, 0, 0};
    static_cast<CeilingSizes &>(s) = CeilingSizes{0, 0, 0, 0};
    static_cast<WallSizes &>(s) = WallSizes{0, 0, 0, 0};
    static_cast<FloorSizes &>(s) = FloorSizes{0, 0, 0};
}

// The pane starts out editable; a page that only displays text has to set it read-only itself.
QPlainTextEdit *makeMemo(const QString &name, QWidget *parent) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    // Long lines wrap at the pane's width, so that every number is seen whole;
    // the text itself keeps its lines (the report file and the print are made
    // from it).
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

// A picture that cannot be read becomes a FileError carrying the path and the reader's reason, so
// this never returns a null pixmap for a failed read. Call it inside runGuarded, as loadPictures
// does.
QPixmap loadPicture(const QString &path, i18n::Lang lang) {
    QString error;
    const QImage image = readImageFile(path, &error);
    if (image.isNull()) {
        throw FileError(
            i18n::baseMessage("fileOpen", lang).arg(QDir::toNativeSeparators(path), error));
    }
    return QPixmap::fromImage(image);
}

// The vertical tab column: a west-facing tab bar with horizontal captions.
class TabColumn : public QTabBar {
public:
    explicit TabColumn(QWidget *parent) : QTabBar(parent) {
        setShape(QTabBar::RoundedWest);
        setDrawBase(false);
        setExpanding(false);
        setIconSize(QSize(24, 24));
    }

protected:
    // Every tab gets the same size whatever its caption, so paintEvent has to fit the text to the
    // tab. The left gap in buildBottomRow also counts on the width of 150.
    QSize tabSizeHint(int index) const override {
        Q_UNUSED(index);
        return QSize(150, 44);
    }
    void paintEvent(QPaintEvent *) override;
};

} // namespace
} // namespace stavex

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace stavex {
namespace {

// Replaces the drawing of QTabBar completely: the base class is not called, so anything a tab
// should show, including which one is current, has to be painted here.
void TabColumn::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour arrives as a dynamic property, set by applySettings when the settings name one.
    // Without a valid colour there, the pale blue applies.
    const QColor base = property("tabColour").value<QColor>().isValid()
                            ? property("tabColour").value<QColor>()
                            : QColor(0xDD, 0xE6, 0xF2);
    for (int i = 0; i < count(); ++i) {
        // The margins leave gaps between neighbours: a 150 by 44 tab gives a box of 144 by 40. As
        // QRect::right() is left + width - 1, a caption without an icon then has 143 - 8 - 4 = 131
        // pixels of room, and one with an icon 143 - 36 - 4 = 103.
        const QRect r = tabRect(i).adjusted(3, 2, -3, -2);
        const bool current = i == currentIndex();
        painter.setPen(QPen(base.darker(current ? 150 : 125), 1));
        painter.setBrush(current ? QColor(Qt::white) : base);
        painter.drawRoundedRect(r, 5, 5);
        const QIcon icon = tabIcon(i);
        int textLeft = r.left() + 8;
        if (!icon.isNull()) {
            icon.paint(&painter, QRect(r.left() + 6, r.center().y() - 12, 24, 24));
            textLeft = r.left() + 36;
        }
        QFont font = painter.font();
        font.setPointSizeF(8.5);
        font.setBold(current);
        // A long word ("Самовыравнивающийся") gets a smaller font rather than being cut.
        const int room = r.right() - textLeft - 4;
        // Words are measured one by one because drawText wraps between words but does not break
        // inside one. The font only shrinks and carries over to the next word, so the widest word
        // sets the size for the whole caption. From 8.5 it goes down in steps of 0.5 and stops at
        // 6.0 even if a word is still too wide, which also ends the loop. The bold face of the
        // current tab is set before measuring, since it is wider.
        for (const QString &word : tabText(i).split(QLatin1Char(' '))) {
            while (font.pointSizeF() > 6.0 && QFontMetrics(font).horizontalAdvance(word) > room)
                font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        painter.setFont(font);
        painter.setPen(current ? QColor(0x1d, 0x4f, 0x91) : QColor(0x20, 0x20, 0x20));
        painter.drawText(QRect(textLeft, r.top(), r.right() - textLeft - 4, r.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, tabText(i));
    }
}

} // namespace

// The order matters: the page builders create the boxes, panes and buttons that CalcActions,
// LanguageSwitch and wireTotalActions receive further down. The page signals are connected last,
// so filling the tabs and choosing the first page here runs no handler. Settings, pictures and
// start values are not loaded here but in FormCreate, which has to be called afterwards.
TForm1::TForm1(AppContext &ctx, TotalSession &session, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_session(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(t("Form1"));
    // There is no maximize button among these hints; changeEvent and event deal with the other
    // ways to maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);

    m_tabs = new TabColumn(this);
    m_tabs->setObjectName(QStringLiteral("AdvOfficeTabSet"));
    // The tab number is used directly as the page number in m_notebook, so these five keys and the
    // five pages added below must stay in the same order.
    for (const char *key : {"tab0", "tab1", "tab2", "tab3", "tab4"})
        m_tabs->addTab(t(key));
    m_tabs->setTabIcon(0, standardIcon(*this, QStyle::SP_DialogHelpButton));

    m_pages = new CalcPages(ctx, this);
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook"));
    m_notebook->addWidget(buildStartPage());
    m_notebook->addWidget(m_pages->roomPage());
    m_notebook->addWidget(m_pages->ceilingPage());
    m_notebook->addWidget(m_pages->wallPage());
    m_notebook->addWidget(m_pages->floorPage());

    m_notebook1 = new QStackedWidget(this);
    m_notebook1->setObjectName(QStringLiteral("Notebook1"));
    // The other methods open these pages by number: 0 total, 1 result, 2 options, 3 contact, 4
    // product. Inserting or moving a page means changing every setCurrentIndex call on
    // m_notebook1.
    m_notebook1->addWidget(buildTotalPage());
    m_notebook1->addWidget(buildResultPage());
    m_notebook1->addWidget(buildOptionsPage());
    m_notebook1->addWidget(buildContactPage());
    m_notebook1->addWidget(buildProductPage());
    m_notebook1->setCurrentIndex(4);

    auto *middle = new QFrame(this);
    middle->setFrameShape(QFrame::StyledPanel);
    middle->setFixedWidth(372);
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(m_notebook);
    auto *right = new QFrame(this);
    right->setFrameShape(QFrame::StyledPanel);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_notebook1);

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(m_tabs, 0);
    top->addWidget(middle, 0);
    top->addWidget(right, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    outer->addLayout(top, 1);
    outer->addWidget(buildBottomRow(), 0);

    // A calculation reaches the result pane through the signals below: reportStarted empties it
    // and reportReady puts in the finished text, so an old report does not stay while a new one is
    // made.
    m_calcActions = new CalcActions(ctx, *m_pages, this);
    m_calcActions->setOptionBoxes(m_checkBox3, m_checkBox4);
    connect(m_calcActions, &CalcActions::clickWanted, this, &TForm1::click);
    connect(m_calcActions, &CalcActions::reportStarted, m_memo2, &QPlainTextEdit::clear);
    connect(m_calcActions, &CalcActions::reportReady, m_memo2, &QPlainTextEdit::setPlainText);
    m_languageSwitch = new LanguageSwitch(ctx, *this, *m_languageList);
    // Russian matches the language FormCreate starts with.
    placeWindowsLabel(*m_pages->windowsLabel(), i18n::Lang::Ru);
    wireTotalActions();

    // The handlers run inside runGuarded because an exception must not travel out of a slot into
    // Qt's event loop.
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int tab) { runGuarded(this, [&] { AdvOfficeTabSetChange(tab); }); });
    connect(m_notebook1, &QStackedWidget::currentChanged, this,
            [this] { runGuarded(this, [&] { Notebook1PageChanged(); }); });
    // The result page comes up when the button is pressed, before the release that completes the
    // click, so the pane is already in view when the calculation reports.
    for (GlowButton *button : {m_pages->roomButton(), m_pages->ceilingButton(),
                               m_pages->wallButton(), m_pages->floorButton()}) {
        connect(button, &GlowButton::mouseDown, this, [this] { m_notebook1->setCurrentIndex(1); });
    }
}

// Defined here, where totalactions.h is included, because deleting the TotalActions held by
// m_total needs its complete type.
TForm1::~TForm1() = default;

// Listed from left to right, as buildBottomRow lays them out. The other total buttons sit on the
// pages and are left out.
QList<const QWidget *> TForm1::totalRowButtons() const {
    return {m_totalButtons.save, m_addButton, m_subtractButton, m_totalButtons.estimate};
}

// Has to run after all page builders and buildBottomRow: it hands their widgets to TotalActions
// and connects every button in the table, and a button not yet made would be a null pointer in
// connect.
void TForm1::wireTotalActions() {
    m_total = std::make_unique<TotalActions>(m_ctx, m_session, m_memo1, m_memo2, m_notebook1,
                                             m_radioButton3, m_radioButton4, m_checkBox2);
    const TotalButtons &b = m_totalButtons;
    const std::pair<GlowButton *, bool (TotalActions::*)()> buttons[] = {
        {m_addButton, &TotalActions::add},
        {m_subtractButton, &TotalActions::subtract},
        {b.save, &TotalActions::saveTotal},
        {b.openSaved, &TotalActions::openSavedTotal},
        {b.estimate, &TotalActions::showEstimate},
        {b.printEstimate, &TotalActions::printEstimate},
        {b.printLastResult, &TotalActions::printLastResult},
    };
    for (const auto &[button, action] : buttons) {
        // The capture is written as action = action because C++17 does not let a lambda capture a
        // structured binding by its plain name. The member pointer is applied to m_total at the
        // time of the click, and the bool it returns is not used.
        connect(button, &QPushButton::clicked, this,
                [this, action = action] { (m_total.get()->*action)(); });
    }
    // The bin answers to the press of the mouse, not to a full click like the buttons above.
    connect(m_image5, &ImageButton::mouseDown, this, [this] { m_total->clearTotalAsked(); });
}

// The button for opening a saved total is only created and stored here; wireTotalActions connects
// it later. The other two get their handlers at once.
QWidget *TForm1::buildStartPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(8);
    QLabel *heading = makeHeading(QStringLiteral("Label1"), t("Label1"), page);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.35);
    heading->setFont(font);
    layout->addWidget(heading);
    layout->addWidget(makeLabel(QStringLiteral("Label2"), t("Label2"), page));
    auto *manual = new GlowButton(QStringLiteral("AdvGlowButton3"), t("AdvGlowButton3"), page);
    auto *open = m_totalButtons.openSaved =
        new GlowButton(QStringLiteral("AdvGlowButton11"), t("AdvGlowButton11"), page);
    auto *contact = new GlowButton(QStringLiteral("AdvGlowButton17"), t("AdvGlowButton17"), page);
    for (GlowButton *b : {manual, open, contact}) {
        b->setMinimumHeight(34);
        // The Ignored width policy keeps a long caption from asking for more room than the fixed
        // middle column has; the buttons take the width the layout gives them.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        QFont small = b->font();
        small.setPointSizeF(8.5);
        b->setFont(small);
        layout->addWidget(b);
    }
    layout->addStretch(1);
    connect(manual, &QPushButton::clicked, this,
            [this] { runGuarded(this, [&] { AdvGlowButton3Click(); }); });
    connect(contact, &QPushButton::clicked, this,
            [this] { runGuarded(this, [&] { AdvGlowButton17Click(); }); });
    return page;
}

// The pane can be edited by the user, so its text may differ from what the program wrote. The
// print button is wired in wireTotalActions, while the buy list button just passes its click on as
// the buyListWanted signal for a listener outside the form.
QWidget *TForm1::buildTotalPage() {
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    m_label4 = makeHeading(QStringLiteral("Label4"), t("Label4"), page);
    layout->addWidget(m_label4, 0, 0);
    m_image5 = new ImageButton(QStringLiteral("Image5"), t("hint.Image5"), page);
    m_image5->setPixmap(standardIcon(*this, QStyle::SP_TrashIcon).pixmap(20, 20));
    layout->addWidget(m_image5, 0, 1, Qt::AlignRight);
    m_memo1 = makeMemo(QStringLiteral("Memo1"), page);
    m_memo1->setTabChangesFocus(true); // Tab moves on; the pane stays editable
    layout->addWidget(m_memo1, 1, 0, 1, 2);
    auto *print = m_totalButtons.printEstimate =
        new GlowButton(QStringLiteral("AdvGlowButton7"), t("AdvGlowButton7"), page);
    layout->addWidget(print, 2, 1, Qt::AlignRight);
    auto *buyList = new GlowButton(QStringLiteral("BuyListButton"), t("BuyListButton"), page);
    connect(buyList, &QPushButton::clicked, this, &TForm1::buyListWanted);
    layout->addWidget(buyList, 2, 0, Qt::AlignLeft);
    return page;
}

// Shows the text CalcActions sends. The print button is stored in m_totalButtons and gets its
// action in wireTotalActions.
QWidget *TForm1::buildResultPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(makeHeading(QStringLiteral("Label28"), t("Label28"), page));
    m_memo2 = makeMemo(QStringLiteral("Memo2"), page);
    m_memo2->setTabChangesFocus(true); // Tab moves on; the pane stays editable
    layout->addWidget(m_memo2, 1);
    auto *print = m_totalButtons.printLastResult =
        new GlowButton(QStringLiteral("AdvGlowButton2"), t("AdvGlowButton2"), page);
    layout->addWidget(print, 0, Qt::AlignRight);
    return page;
}

// The checks set here are defaults: first currency, cutting and drawing on. applySettings
// overrides them where the settings hold a value, and FormDestroy reads the same boxes back when
// it saves.
QWidget *TForm1::buildOptionsPage() {
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(3);
    layout->addWidget(makeHeading(QStringLiteral("Label30"), t("Label30"), page), 0, 0, 1, 4);
    m_webBrowser1 = new QTextBrowser(page);
    m_webBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    m_webBrowser1->setOpenExternalLinks(true);
    layout->addWidget(m_webBrowser1, 1, 0, 1, 4);

    // The two radio buttons carry no caption; the edit next to each shows the currency name.
    // Because they share a parent, Qt lets only one be checked, so checking one clears the other.
    m_radioButton3 = new QRadioButton(page);
    m_radioButton3->setObjectName(QStringLiteral("RadioButton3"));
    m_radioButton3->setToolTip(t("hint.currency"));
    m_radioButton4 = new QRadioButton(page);
    m_radioButton4->setObjectName(QStringLiteral("RadioButton4"));
    m_radioButton4->setToolTip(t("hint.currency"));
    m_radioButton3->setChecked(true);
    m_edit20 = makeEdit(QStringLiteral("Edit20"), page, 80);
    m_edit21 = makeEdit(QStringLiteral("Edit21"), page, 80);
    layout->addWidget(makeLabel(QStringLiteral("Label64"), t("Label64"), page), 2, 0, 1, 4);
    auto *currencies = new QHBoxLayout;
    currencies->addWidget(m_radioButton3);
    currencies->addWidget(m_edit20);
    currencies->addWidget(m_radioButton4);
    currencies->addWidget(m_edit21);
    currencies->addStretch(1);
    layout->addLayout(currencies, 3, 0, 1, 4);

    m_checkBox2 = makeCheck(QStringLiteral("CheckBox2"), t("CheckBox2"), page);
    m_checkBox3 = makeCheck(QStringLiteral("CheckBox3"), t("CheckBox3"), page);
    m_checkBox3->setToolTip(t("hint.CheckBox3"));
    m_checkBox4 = makeCheck(QStringLiteral("CheckBox4"), t("CheckBox4"), page);
    m_checkBox3->setChecked(true);
    m_checkBox4->setChecked(true);
    m_image6 = new ImageButton(QStringLiteral("Image6"), t("hint.Image6"), page);
    m_image6->setFixedSize(32, 32);
    m_image6->setScaledContents(true);
    m_image10 = new ImageButton(QStringLiteral("Image10"), t("hint.Image10"), page);
    m_image10->setPixmap(standardIcon(*this, QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    auto *options = new QGridLayout;
    options->addWidget(m_checkBox2, 0, 0, 1, 2);
    options->addWidget(m_checkBox3, 1, 0);
    options->addWidget(m_checkBox4, 1, 1);
    options->setColumnStretch(2, 1);
    options->addWidget(m_image6, 0, 3, 2, 1);
    options->addWidget(m_image10, 0, 4, 2, 1);
    layout->addLayout(options, 4, 0, 1, 4);

    // textChanged also fires when the program sets the text, so the setText calls in FormCreate
    // put the names into the shared state through these same handlers.
    connect(m_edit20, &QLineEdit::textChanged, this, [this] { Edit20Change(); });
    connect(m_edit21, &QLineEdit::textChanged, this, [this] { Edit21Change(); });
    connect(m_image6, &ImageButton::mouseDown, this,
            [this] { runGuarded(this, [&] { Image6MouseDown(); }); });
    connect(m_image10, &ImageButton::clicked, this,
            [this] { runGuarded(this, [&] { Image10Click(); }); });
    return page;
}

// Only the empty pane is made here; fillContactPanes writes its lines.
QWidget *TForm1::buildContactPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(makeHeading(QStringLiteral("Label24"), t("Label24"), page));
    m_memo4 = makeMemo(QStringLiteral("Memo4"), page);
    m_memo4->setReadOnly(true);
    layout->addWidget(m_memo4, 1);
    return page;
}

// The text of this pane comes from FormCreate. The language list on this page is passed to
// LanguageSwitch, so the page must be built before that object.
QWidget *TForm1::buildProductPage() {
    auto *page = new QWidget;
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(makeHeading(QStringLiteral("Label27"), t("Label27"), page), 0, 0, 1, 3);
    m_memo5 = makeMemo(QStringLiteral("Memo5"), page);
    m_memo5->setReadOnly(true);
    layout->addWidget(m_memo5, 1, 0, 1, 3);
    m_image8 = new ImageButton(QStringLiteral("Image8"), t("hint.Image8"), page);
    m_image8->setPixmap(standardIcon(*this, QStyle::SP_DirHomeIcon).pixmap(22, 22));
    m_image9 = new ImageButton(QStringLiteral("Image9"), t("hint.Image9"), page);
    m_image9->setPixmap(standardIcon(*this, QStyle::SP_ComputerIcon).pixmap(22, 22));
    auto *links = new QHBoxLayout;
    links->addWidget(m_image8);
    links->addWidget(m_image9);
    links->addStretch(1);
    links->addWidget(makeLabel(QStringLiteral("Label63"), t("Label63"), page));
    m_languageList = new QComboBox(page);
    m_languageList->setObjectName(QStringLiteral("AdvOfficeComboBox1"));
    m_languageList->addItems(
        {QStringLiteral("русский"), QStringLiteral("english"), QStringLiteral("deutsch")});
    m_languageList->setPlaceholderText(t("language"));
    // With no entry selected the list shows its placeholder. Setting the index from code does not
    // start a language change, because the handler below listens to activated, which Qt emits only
    // for a choice made by the user, even when the same entry is chosen again.
    m_languageList->setCurrentIndex(-1);
    links->addWidget(m_languageList);
    layout->addLayout(links, 2, 0, 1, 3);
    // The selection handler counts two events for each choice in the list (and
    // acts on the first), so every choice here is passed on twice.
    connect(m_languageList, QOverload<int>::of(&QComboBox::activated), this, [this] {
        // Each of the two events has its own guard, so a failure in the first does not keep the
        // second from being counted.
        for (int event = 0; event < 2; ++event)
            runGuarded(this, [this] { m_languageSwitch->AdvOfficeComboBox1Select(); });
    });
    connect(m_image8, &ImageButton::clicked, this,
            [this] { runGuarded(this, [&] { Image8Click(); }); });
    connect(m_image9, &ImageButton::clicked, this,
            [this] { runGuarded(this, [&] { Image9Click(); }); });
    return page;
}

// The four buttons get no handlers here. They are stored so that wireTotalActions can connect them
// and totalRowButtons can list them.
QWidget *TForm1::buildBottomRow() {
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *save = m_totalButtons.save =
        new GlowButton(QStringLiteral("AdvGlowButton4"), t("AdvGlowButton4"), row);
    m_addButton = new GlowButton(QStringLiteral("AdvGlowButton_1"), t("AdvGlowButton_1"), row);
    m_subtractButton = new GlowButton(QStringLiteral("AdvGlowButton_2"), t("AdvGlowButton_2"), row);
    auto *open = m_totalButtons.estimate =
        new GlowButton(QStringLiteral("AdvGlowButton12"), t("AdvGlowButton12"), row);
    // 150 for the tab column plus the 4 of spacing beside it, so the save button starts level with
    // the middle column. Change it together with the tab width.
    layout->addSpacing(154);
    layout->addWidget(save);
    layout->addStretch(1);
    layout->addWidget(m_addButton);
    layout->addWidget(m_subtractButton);
    layout->addStretch(1);
    layout->addWidget(open);
    return row;
}

// The context may come without sounds; the click is then silent and the action goes on.
void TForm1::click() {
    if (m_ctx.sounds)
        m_ctx.sounds->click();
}

void TForm1::click2() {
    if (m_ctx.sounds)
        m_ctx.sounds->click2();
}

QString TForm1::shortDateText(const QString &languageCode) {
    return reportDateText(QDate::currentDate(), languageCode);
}

// A fixed 24-hour pattern, so half past two in the afternoon reads 14:30:00 whatever the system's
// settings.
QString TForm1::longTimeText() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Appends to what the pane holds, so it must be cleared first, as FormCreate does. The date
// follows the language code, which therefore has to be set before this call.
void TForm1::fillMemo1Header() {
    m_memo1->appendPlainText(t("memo1.title"));
    m_memo1->appendPlainText(shortDateText(m_ctx.state.LanguageCode));
    m_memo1->appendPlainText(QString());
    m_memo1->appendPlainText(longTimeText());
}

// Clears first, so filling again replaces the lines instead of doubling them.
void TForm1::fillContactPanes() {
    m_memo4->clear();
    m_memo4->appendPlainText(t("contact.site"));
    m_memo4->appendPlainText(t("contact.email") + t("address.email"));
    m_memo4->appendPlainText(t("address.home"));
    m_memo4->appendPlainText(t("address.group"));
}

// Every setting is optional, and one that was not read leaves the widget or state value as it was.
// Options read before a bad line are still applied even though the result is then false. Refused
// names alone are shown to the user but count as success; only a load error makes FormCreate stop.
bool TForm1::applySettings() {
    const LoadedSettings s = loadSettings(m_ctx.path(QStringLiteral("stavex.ini")),
                                          i18n::langOf(m_ctx.state.LanguageCode));
    if (s.caption)
        setWindowTitle(*s.caption);
    if (s.windowColour) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, *s.windowColour);
        setPalette(pal);
    }
    if (s.subtractButtonColour)
        m_subtractButton->setColour(*s.subtractButtonColour);
    if (s.addButtonColour)
        m_addButton->setColour(*s.addButtonColour);
    if (s.tabColour) {
        // Changing a dynamic property does not repaint the bar, so the update is needed for
        // paintEvent to pick up the new colour.
        m_tabs->setProperty("tabColour", *s.tabColour);
        m_tabs->update();
    }
    // One of the two is always checked rather than the first being unchecked: a false value checks
    // the second button, and the exclusive pair clears the first.
    if (s.currency1)
        (*s.currency1 ? m_radioButton3 : m_radioButton4)->setChecked(true);
    if (s.noSound)
        m_checkBox2->setChecked(*s.noSound);
    if (s.cutting)
        m_checkBox3->setChecked(*s.cutting);
    if (s.drawing)
        m_checkBox4->setChecked(*s.drawing);
    if (s.currencyName1)
        m_ctx.state.CurrencyName1 = *s.currencyName1;
    if (s.currencyName2)
        m_ctx.state.CurrencyName2 = *s.currencyName2;
    if (s.themeNumber)
        m_ctx.state.ThemeNumber = *s.themeNumber;
    if (s.hideBanner)
        m_ctx.state.HideBanner = *s.hideBanner;
    if (s.hideLinkButtons)
        m_ctx.state.HideLinkButtons = *s.hideLinkButtons;
    // One box tells every refused name and the line that stopped the load.
    const QStringList messages = s.error.isEmpty() ? s.refused : s.refused + QStringList{s.error};
    if (!messages.isEmpty())
        showError(this, messages.join(QLatin1Char('\n')));
    if (!s.error.isEmpty()) {
        // After a bad line the later options were never read: the exit leaves
        // them as they are. A missing file had nothing read at all.
        m_settingsFirstUnreadLine = s.failedLine >= 0 ? s.failedLine : 0;
        return false;
    }
    return true;
}

// Themes count from 1 and the array from 0, so theme 3 takes files[2], "1C.ico". A number outside
// 1 to 5 loads nothing and tab 1 keeps the icon it has. The range test also protects the array
// index, since the number can come from the settings file.
void TForm1::applyThemeIcons() {
    static const char *const files[] = {"1K.ico", "1M.ico", "1C.ico", "1L.ico", "1F.ico"};
    const int theme = m_ctx.state.ThemeNumber;
    if (theme >= 1 && theme <= 5) {
        // A missing or unreadable file leaves the tab without a picture.
        const QImage icon =
            readImageFile(m_ctx.path(QStringLiteral("picture/") + QLatin1String(files[theme - 1])));
        m_tabs->setTabIcon(1, icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
    }
    // The calculation tabs share one picture, so the file is read once; tab 0 keeps its help icon.
    for (int tab = 2; tab <= 4; ++tab)
        m_tabs->setTabIcon(tab, m_tabs->tabIcon(1));
}

// Loads stop at the first failure, because loadPicture throws: without the sketch the price list
// picture is not tried either. The sketch is read once and shown on all sketch labels. The result
// tells FormCreate whether to go on.
bool TForm1::loadPictures() {
    return runGuarded(this, [this] {
        const i18n::Lang lang = i18n::langOf(m_ctx.state.LanguageCode);
        const QPixmap sketch = loadPicture(m_ctx.path(QStringLiteral("picture/s_.jpg")), lang);
        for (QLabel *label : m_pages->sketches())
            label->setPixmap(sketch);
        m_image6->setPixmap(loadPicture(m_ctx.path(QStringLiteral("picture/c_.jpg")), lang));
    });
}

// The 176 bytes are 22 records of 8 bytes: the unused one and the 21 slots. A change in the number
// of slots must change this size too. Both files are replaced at each start that gets this far, so
// totals from an earlier run do not carry over.
void TForm1::createSlotFiles() {
    // The running total and the last calculation start empty: 21 zero slots
    // after the unused record 0.
    for (const char *name : {"Rez1ob.txt", "Rez1bl.txt"})
        writeFileWhole(m_ctx.path(QLatin1String(name)), QByteArray(176, '\0'),
                       i18n::langOf(m_ctx.state.LanguageCode));
}

// The steps are in order of need: the language first, since messages, dates and settings use it,
// then the settings, then the pictures, and the start values only when both have loaded. A failed
// step returns early, and everything after it, including the slot files and downloads, is left out
// for that run.
void TForm1::FormCreate() {
    // Decimal comma: numbers shown in windows are written with ",", by the
    // formatting helpers that show them; report files keep ".".
    m_ctx.state.FirstRun = 0;
    m_languageList->setCurrentIndex(-1);
    m_ctx.state.LanguageCode = QStringLiteral("ru");
    // FirstRun turns 1 only in the run that manages to claim the marker; FormDestroy passes the
    // state on to sendInstallationReport.
    if (claimFirstRun(m_ctx.options.userStoreOrganization, m_ctx.options.userStoreApplication))
        m_ctx.state.FirstRun = 1;

    // The size is fixed in pixels, so texts have to fit the panes by wrapping or by a smaller
    // font.
    setFixedSize(800, 325);

    m_memo1->clear();
    m_memo2->clear();
    m_memo2->appendPlainText(t("memo2.start"));
    fillMemo1Header();
    fillContactPanes();

    // A start-up step that fails leaves the fields empty, and empty fields stand
    // for 0: the values behind them are cleared to match.
    if (!applySettings()) {
        clearTypedSizes(m_ctx.state);
        return;
    }
    applyThemeIcons();
    if (!loadPictures()) {
        clearTypedSizes(m_ctx.state);
        return;
    }
    // A run starts in Russian: the English default names that an English run
    // left in the settings read as the Russian set shows them; names the user
    // typed stay.
    const auto startName = [](const QByteArray &stored, const char *key) {
        // Only an exact match with the English default is swapped. A name the user changed by even
        // one letter differs from it and is kept.
        const QString name = fromAnsi(stored);
        return name == i18n::mainText(key, i18n::Lang::Eng) ? i18n::mainText(key, i18n::Lang::Ru)
                                                            : name;
    };
    // Setting the text runs Edit20Change, which writes the shown name back into the state, so a
    // swapped default is also what gets saved on exit.
    m_edit20->setText(startName(m_ctx.state.CurrencyName1, "currency1"));
    m_edit21->setText(startName(m_ctx.state.CurrencyName2, "currency2"));
    // The values are reset before the fields get their start texts, so the state and the window
    // begin a run from the same point.
    resetInputsToStart(m_ctx.state);
    m_pages->setStartTexts();

    m_memo5->clear();
    m_memo5->appendPlainText(t("product.name"));
    m_memo5->appendPlainText(t("product.email") + t("address.email"));
    m_memo5->appendPlainText(t("address.home"));
    m_memo5->appendPlainText(t("address.group"));

    // If the slot files cannot be written, start-up ends here and no news files are fetched.
    if (!runGuarded(this, [this] { createSlotFiles(); }))
        return;
    // The news files of the maker's site; a failure is never shown.
    if (m_ctx.options.downloads)
        DownloadNewsFiles(m_ctx.options.site, m_ctx.workFolder);
}

// Must run while the widgets still exist, since the options are read from them. All steps share
// one guard: if saving the settings throws, the temporary files stay and no report is sent.
void TForm1::FormDestroy() {
    runGuarded(this, [this] {
        SettingsToSave s;
        s.currency1 = m_radioButton3->isChecked();
        s.currency2 = m_radioButton4->isChecked();
        // When this callback is set, its answer replaces the radio buttons. The first currency is
        // derived as the opposite, so exactly one of the two is saved as chosen: true gives
        // currency2 on and currency1 off.
        if (m_optionsSecond) {
            s.currency2 = m_optionsSecond();
            s.currency1 = !s.currency2;
        }
        s.noSound = m_checkBox2->isChecked();
        s.cutting = m_checkBox3->isChecked();
        s.drawing = m_checkBox4->isChecked();
        s.currencyName1 = m_ctx.state.CurrencyName1;
        s.currencyName2 = m_ctx.state.CurrencyName2;
        s.themeNumber = m_ctx.state.ThemeNumber;
        s.hideBanner = m_ctx.state.HideBanner;
        s.hideLinkButtons = m_ctx.state.HideLinkButtons;
        // Tells saveSettings from which line on the loaded file was not read, so that options this
        // run never saw are not overwritten with its defaults.
        s.firstUnreadLine = m_settingsFirstUnreadLine;
        saveSettings(m_ctx.path(QStringLiteral("stavex.ini")), s,
                     i18n::langOf(m_ctx.state.LanguageCode));
        removeTemporaryResultFiles(m_ctx.workFolder);
        // Only the run that created the first-run marker sends the report.
        sendInstallationReport(m_ctx.state, m_ctx.options, {}, m_ctx.options.addressService);
    });
}

// Both stacks move together: tab 0 brings the start page with the total beside it, any other tab
// its calculation page with the result. When the right-hand page really changes,
// Notebook1PageChanged runs as well.
void TForm1::AdvOfficeTabSetChange(int tab) {
    click();
    m_notebook->setCurrentIndex(tab);
    if (tab != 0) {
        m_notebook1->setCurrentIndex(1);
    } else {
        m_notebook1->setCurrentIndex(0);
        // Only the height is set; the horizontal place stays as the layout left it.
        m_label4->move(m_label4->x(), 7);
    }
}

// Runs on every change of the right-hand page, whichever page appears, so the help is loaded
// before the options page is opened. A language code other than the two below leaves the help that
// is already shown.
void TForm1::Notebook1PageChanged() {
    const QString code = m_ctx.state.LanguageCode;
    QString file;
    if (code == QLatin1String("ru"))
        file = QStringLiteral("hlp.htm");
    else if (code == QLatin1String("eng"))
        file = QStringLiteral("hlp_eng.htm");
    else
        return;
    // Read again every time: the file may have changed or gone since.
    const QUrl url = QUrl::fromLocalFile(m_ctx.path(file));
    // setSource does not read a file again when the address stays the same, so reload is needed to
    // show a changed file.
    if (m_webBrowser1->source() == url)
        m_webBrowser1->reload();
    else
        m_webBrowser1->setSource(url);
}

// Opens the options page, which also holds the help text. If that page is already up, the stack
// sends no signal and the help is not read again.
void TForm1::AdvGlowButton3Click() {
    click();
    m_notebook1->setCurrentIndex(2);
}

void TForm1::AdvGlowButton17Click() {
    click();
    m_notebook1->setCurrentIndex(3);
}

// Unlike the button handlers, this makes no click sound.
void TForm1::showProductPage() {
    m_notebook1->setCurrentIndex(4);
}

// The place is counted from the outer corner of the window, frame included: with the window at
// (300, 200) the listener gets (440, 190).
void TForm1::Image6MouseDown() {
    click();
    emit priceListWanted(frameGeometry().topLeft() + QPoint(140, -10));
}

void TForm1::Image10Click() {
    click();
    emit themeChooserWanted(frameGeometry().topLeft() + QPoint(210, 45));
}

// Runs at each keystroke, so the state follows the typing and needs no confirmation. While the
// text is refused, the state holds the last good name.
void TForm1::Edit20Change() {
    takeCurrencyName(m_edit20, m_ctx.state.CurrencyName1, i18n::langOf(m_ctx.state.LanguageCode));
}

void TForm1::Edit21Change() {
    takeCurrencyName(m_edit21, m_ctx.state.CurrencyName2, i18n::langOf(m_ctx.state.LanguageCode));
}

void TForm1::Image8Click() {
    click();
    QDesktopServices::openUrl(QUrl(t("address.group")));
}

void TForm1::Image9Click() {
    click();
    QDesktopServices::openUrl(QUrl(t("address.home")));
}

// The callback returns true when closing may go on. If none is set, the window closes without a
// question.
void TForm1::closeEvent(QCloseEvent *event) {
    // Work that would be lost is saved, dropped or kept open as the user
    // chooses; a failed save keeps the program open too.
    if (m_askToSaveChanges && !m_askToSaveChanges()) {
        event->ignore();
        return;
    }
    // Closing the main window ends the program, whatever other window is open.
    event->accept();
    // Accepting the event closes just this window, and Qt would keep running while another one is
    // open, so the quit is explicit.
    QCoreApplication::quit();
}

// Only the maximized bit is removed, so a minimized window stays minimized. Setting the state
// sends another change event, but the bit is then clear and the condition fails, so this does not
// repeat endlessly.
void TForm1::changeEvent(QEvent *event) {
    // The window cannot be maximized, from the title bar or from the system menu.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QWidget::changeEvent(event);
}

// Returning true reports the event as handled, and Qt does nothing more with it. Everything else
// must go to QWidget::event, which is what calls closeEvent and changeEvent.
bool TForm1::event(QEvent *event) {
    // A double click on the caption would maximize the window: swallow it.
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick)
        return true;
    return QWidget::event(event);
}

} // namespace stavex
