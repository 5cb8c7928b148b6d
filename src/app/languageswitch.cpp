/*
 * Puts the texts of the main and plan windows into Russian or English and signals the other
 * windows to follow. A choice in the language list ends in applySet, which records the language
 * code first because later steps read it back from the shared state. The main window's texts come
 * from a table whose rows name the target controls by object name and say which part of them to
 * write. Currency names are handled apart from the table, since the user may have typed their own.
 */
#include "app/languageswitch.h"

#include "app/form1.h"
#include "base/errors.h"
#include "base/imagefile.h"
#include "base/numericinput.h"
#include "calc/ui/calcpages.h"
#include "drawing/ui/form3.h"
#include "i18n/base_texts.h"
#include "i18n/main_texts.h"
#include "i18n/plan_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

namespace stavex {

namespace {

using i18n::Lang;

QString textOf(const i18n::ControlText &row, Lang lang) {
    return QString::fromUtf8(lang == Lang::Eng ? row.en : row.ru);
}

// Writes one row of a set into one control of window.
void assign(QWidget *window, const QString &name, const i18n::ControlText &row, Lang lang) {
    const QString text = textOf(row, lang);
    // The title belongs to the window itself, so the name of a caption row is not looked up.
    if (row.part == i18n::SetPart::Caption) {
        window->setWindowTitle(text);
        return;
    }
    // The search goes through all descendants by object name, so renaming a control breaks its
    // row: a debug build asserts, a release build leaves the control's text as it was.
    QWidget *control = window->findChild<QWidget *>(name);
    Q_ASSERT_X(control, "LanguageSwitch", qPrintable(name));
    if (!control)
        return;
    auto *list = qobject_cast<QComboBox *>(control);
    switch (row.part) {
    case i18n::SetPart::Caption:
        break;
    case i18n::SetPart::Text:
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(text);
        break;
    case i18n::SetPart::Tab:
        if (auto *tabs = qobject_cast<QTabBar *>(control))
            tabs->setTabText(row.index, text);
        break;
    case i18n::SetPart::ListItems:
        // New items leave no item chosen; the codes the lists set stay as they are.
        if (list) {
            list->clear();
            // One table text holds the whole list, an item per line: "a\nb" becomes two items.
            list->addItems(text.split(QLatin1Char('\n')));
            // Adding to an empty combo box can select the first item by itself; this takes that
            // back.
            list->setCurrentIndex(-1);
        }
        break;
    case i18n::SetPart::ListText:
        if (list) {
            // The placeholder shows only while no item is current, so the selection is dropped
            // first.
            list->setCurrentIndex(-1);
            list->setPlaceholderText(text);
        }
        break;
    case i18n::SetPart::Hint:
        control->setToolTip(text);
        break;
    }
}

// The name of the first plan picture of lang that cannot be read, with the reason.
QString unreadablePlanPicture(const AppContext &ctx, Lang lang) {
    for (const QString &relative : {i18n::planPicture3(lang), i18n::planPicture2(lang)}) {
        QString error;
        if (readImageFile(ctx.path(relative), &error).isNull()) {
            return i18n::baseMessage("fileOpen", lang)
                .arg(QDir::toNativeSeparators(ctx.path(relative)), error);
        }
    }
    // Reached when both pictures can be read, so there is no file name or reason to give and the
    // general message is used.
    return i18n::baseMessage("planPictures", lang);
}

QStringList contactLines(const char *titleKey, const char *emailKey, Lang lang) {
    return {i18n::mainText(titleKey, lang),
            i18n::mainText(emailKey, lang) + i18n::mainText("address.email"),
            i18n::mainText("address.home"), i18n::mainText("address.group")};
}

void fill(QPlainTextEdit *pane, const QStringList &lines) {
    pane->clear();
    for (const QString &line : lines)
        pane->appendPlainText(line);
}

} // namespace

void placeWindowsLabel(QLabel &label, Lang lang) {
    label.setContentsMargins(lang == Lang::Eng ? 0 : 15, 0, 0, 0);
}

LanguageSwitch::LanguageSwitch(AppContext &ctx, TForm1 &form1, QComboBox &list)
    : QObject(&form1), m_ctx(ctx), m_form1(form1), m_list(list) {}

void LanguageSwitch::AdvOfficeComboBox1Select() {
    // Counted before anything is applied, so the count stays in step even when applySet throws.
    // From 0, the first event makes it 1 and acts; the second makes it 2, which resets it to 0. A
    // caller that raises only one event per choice would have its next choice swallowed.
    ++LanguageSelectCount;
    if (LanguageSelectCount > 1) {
        LanguageSelectCount = 0;
        return;
    }
    switch (m_list.currentIndex()) {
    case 0:
        applySet(Lang::Ru);
        break;
    case 1:
        applySet(Lang::Eng);
        break;
    case 2:
        m_ctx.state.LanguageCode = QStringLiteral("de");
        break;
    default:
        break;
    }
}

void LanguageSwitch::applySet(Lang lang) {
    const QString code = lang == Lang::Eng ? QStringLiteral("eng") : QStringLiteral("ru");
    // Must come before the window steps: applyPlanWindow and fillPanes take the code from the
    // state, not from lang.
    m_ctx.state.LanguageCode = code;
    applyMainWindow(lang);
    applyPlanWindow(lang);
    emit languageApplied(code);
    fillPanes(lang);
    // This also delivers waiting user input, so other handlers, even another language choice, may
    // run before it returns. Keep it last, when the set is complete.
    QCoreApplication::processEvents();
}

void LanguageSwitch::applyMainWindow(Lang lang) {
    for (std::size_t i = 0; i < i18n::kMainSetCount; ++i) {
        const i18n::ControlText &row = i18n::kMainSet[i];
        // A row may serve several controls, named with spaces between them. A caption row needs a
        // word here too, because an empty list makes no call to assign.
        const QStringList names =
            QString::fromLatin1(row.controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names)
            assign(&m_form1, name, row, lang);
    }
    placeWindowsLabel(*m_form1.calcPages()->windowsLabel(), lang);
    applyCurrencyNames(lang);
}

void LanguageSwitch::applyCurrencyNames(Lang lang) {
    struct Field {
        QLineEdit *edit;
        const char *key;
        const QByteArray &stored;
        void (TForm1::*change)();
    };
    // The stored names are held by reference, so each is read from the state when its field's turn
    // comes.
    const Field fields[] = {
        {m_form1.currencyName1Edit(), "currency1", m_ctx.state.CurrencyName1,
         &TForm1::Edit20Change},
        {m_form1.currencyName2Edit(), "currency2", m_ctx.state.CurrencyName2,
         &TForm1::Edit21Change},
    };
    for (const Field &f : fields) {
        const QString russian = i18n::mainText(f.key, Lang::Ru);
        const QString english = i18n::mainText(f.key, Lang::Eng);
        if (lang == Lang::Eng) {
            // A name of the user's own stays as typed.
            if (f.edit->text() == russian)
                assignCurrencyName(f.edit, english, f.change);
        } else {
            // Going to Russian, the English default becomes the Russian one, and any other text is
            // replaced by the name held in the state. Going to English only swaps the Russian
            // default, so the two directions are not mirror images.
            assignCurrencyName(f.edit, f.edit->text() == english ? russian : fromAnsi(f.stored),
                               f.change);
        }
    }
}

// QLineEdit::setText raises textChanged only for a different text, so the handler is called
// directly when the text is equal. Calling it in both cases would run it twice for a real change.
void LanguageSwitch::assignCurrencyName(QLineEdit *edit, const QString &text,
                                        void (TForm1::*change)()) {
    // Assigning the text runs the field's change handler even when the text is
    // the same as before.
    if (edit->text() == text)
        (m_form1.*change)();
    else
        edit->setText(text);
}

void LanguageSwitch::setPlanWindow(std::function<TForm3 &()> plan) {
    m_plan = std::move(plan);
}

void LanguageSwitch::applyPlanWindow(Lang lang) {
    if (!m_plan)
        return;
    // Calling m_plan may create the window. applyLanguage reports only success or failure, so the
    // pictures are read again afterwards to find the reason for the message.
    if (!m_plan().applyLanguage(m_ctx.state.LanguageCode))
        throw FileError(unreadablePlanPicture(m_ctx, lang));
}

// Clears each pane first, so whatever was written there before the switch is lost.
void LanguageSwitch::fillPanes(Lang lang) {
    fill(m_form1.memo2(), {i18n::mainText("set.memo2", lang)});
    fill(m_form1.memo1(),
         {i18n::mainText("set.memo1", lang), TForm1::shortDateText(m_ctx.state.LanguageCode) +
                                                 QLatin1Char(' ') + TForm1::longTimeText()});
    fill(m_form1.memo4(), contactLines("set.memo4", "contact.email", lang));
    fill(m_form1.memo5(), contactLines("set.memo5", "product.email", lang));
}

} // namespace stavex
