// The calculator pages' lists: as narrow as Qt makes a list told to show seven
// characters and an icon, in either language, before and after their page is
// first shown; and the lists of pages not yet shown have built no pop-up.
#include "app/form1.h"
#include "app/startup.h"
#include "base/ui/widgets.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QTabBar>
#include <QtTest>

using namespace stavex;

namespace {

// A list of Qt's own sized as the calculator pages' lists are meant to be, with
// the same parent, items and placeholder as list.
std::unique_ptr<QComboBox> twinOf(const QComboBox &list) {
    auto twin = std::make_unique<QComboBox>(list.parentWidget());
    for (int i = 0; i < list.count(); ++i)
        twin->addItem(list.itemText(i));
    twin->setPlaceholderText(list.placeholderText());
    twin->setCurrentIndex(list.currentIndex());
    twin->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    twin->setMinimumContentsLength(list.minimumContentsLength());
    twin->hide();
    return twin;
}

void compareWithTwins(const QList<NarrowList *> &lists, const char *when) {
    for (NarrowList *list : lists) {
        const auto twin = twinOf(*list);
        const QString where = list->objectName() + QLatin1Char(' ') + QLatin1String(when);
        QVERIFY2(list->sizeHint() == twin->sizeHint(), qPrintable(where));
        QVERIFY2(list->minimumSizeHint() == twin->minimumSizeHint(), qPrintable(where));
    }
}

} // namespace

class TestLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::isolateUserStore(); }

    void sizedAsQtSizesThem_data() {
        QTest::addColumn<int>("language"); // the language list's item
        QTest::newRow("russian") << 0;
        QTest::newRow("english") << 1;
    }

    void sizedAsQtSizesThem() {
        QFETCH(int, language);
        test::ProgramFolder folder;
        auto run = startRun(folder.path(), test::quietOptions());
        // Chosen as the mouse chooses: the item becomes current and the list reports it.
        QComboBox *languages = run->form1()->languageList();
        languages->setCurrentIndex(language);
        emit languages->activated(language);
        QCOMPARE(run->state().LanguageCode, language == 0 ? QString("ru") : QString("eng"));
        const QList<NarrowList *> lists = run->form1()->findChildren<NarrowList *>();
        QVERIFY(lists.size() >= 10);

        for (NarrowList *list : lists) {
            QVERIFY2(!list->isVisible(), qPrintable(list->objectName()));
            QVERIFY2(!list->findChild<QAbstractItemView *>(), qPrintable(list->objectName()));
        }
        compareWithTwins(lists, "before its page was shown");

        QTabBar *tabs = run->form1()->tabSet();
        for (int tab = 1; tab < tabs->count(); ++tab)
            tabs->setCurrentIndex(tab);
        compareWithTwins(lists, "after its page was shown");

        // A shown list opens as any list does.
        tabs->setCurrentIndex(1);
        NarrowList *shown = nullptr;
        for (NarrowList *list : lists)
            if (list->isVisible())
                shown = list;
        QVERIFY(shown);
        shown->showPopup();
        QVERIFY(shown->view()->isVisible());
        shown->hidePopup();
    }
};

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
