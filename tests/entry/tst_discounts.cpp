// Discounts of the payment lines: the pick of a discount type and the sums over the grids.
#include "controls/FlexGrid.h"
#include "entry/frmDataEntry.h"
#include "shell/ScreenRegistry.h"
#include "tests/support/SignedInFixture.h"

#include <QComboBox>
#include <QtTest>
#include <memory>

class tst_discounts : public QObject
{
    Q_OBJECT

    SignedInFixture fx;

    static std::unique_ptr<frmDataEntry> open()
    {
        auto screen = std::make_unique<frmDataEntry>();
        screen->show();
        return screen;
    }

    // Lines of (code, discount amount), from row 1.
    static void putLines(frmDataEntry &s, const QList<QStringList> &lines)
    {
        s.grdSlips->SetRows(int(lines.size()) + 1);
        for (int i = 0; i < lines.size(); ++i) {
            s.SetLineText(i + 1, slip::DiscCode, lines[i][0]);
            s.SetLineText(i + 1, slip::DiscAmount, lines[i][1]);
        }
    }

private slots:
    void initTestCase() { fx.Open(true); }

    void init()
    {
        fx.SignIn(QStringLiteral("0001"));
        ScreenRegistry::Instance().Clear();
    }

    void cleanup()
    {
        ScreenRegistry::Instance().Clear();
        ResetState();
    }

    void selectDiscountType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("by its two letters") << "SD - whatever" << 0 << 3;
        QTest::newRow("the earlier of two") << "CF" << 0 << 1;
        QTest::newRow("no match keeps the pick") << "ZZ" << 2 << 2;
        QTest::newRow("empty picks the empty entry") << "" << 2 << 0;
    }
    void selectDiscountType()
    {
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, after);
        auto s = open();
        s->cboClass->clear();
        s->cboClass->addItems({QString(), QStringLiteral("CF - FIRST"),
                               QStringLiteral("CF - SECOND"), QStringLiteral("SD - SENIOR")});
        s->cboClass->setCurrentIndex(before);
        s->SelectDiscountType(text);
        QCOMPARE(s->cboClass->currentIndex(), after);
    }

    void sumsOfLineDiscounts()
    {
        auto s = open();
        putLines(*s, {{"SD", "1,000.50"}, {"CF", "20.00"}, {"SD", "5.25"}, {"SD", "abc"}});
        s->CurrentLine = 3;
        // The current line is left out even when its code matches; text not a number is 0.
        QCOMPARE(s->SumDiscountByCode(QStringLiteral("SD")).Plain(), QStringLiteral("1000.5"));
        QCOMPARE(s->SumDiscountByCode(QStringLiteral("CF")).Plain(), QStringLiteral("20"));
        QCOMPARE(s->SumDiscountByCode(QStringLiteral("XX")).Plain(), QStringLiteral("0"));
        QCOMPARE(s->SumLineDiscounts().Plain(), QStringLiteral("1025.75"));
    }

    void vatExemptOfAllDetailRows()
    {
        auto s = open();
        s->grdPentry->SetRows(5);
        const QStringList texts {"10.5", "2.25abc", "x7", ""};
        for (int i = 0; i < texts.size(); ++i)
            s->grdPentry->SetText(i + 1, pentry::VatExempt, texts[i]);
        QCOMPARE(s->GetVatExemptAmount(), 12.75);
    }

    void isMDRPItem_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("mdrp");
        QTest::newRow("flag on") << "PH"
                                 << "PH-1001" << true;
        QTest::newRow("flag off") << "PH"
                                  << "PH-1002" << false;
        QTest::newRow("flag NULL") << "PH"
                                   << "PH-1003" << false;
        QTest::newRow("no item row") << "PH"
                                     << "PH-9999" << false;
        QTest::newRow("other department") << "CS"
                                          << "PH-1001" << false;
    }
    void isMDRPItem()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(bool, mdrp);
        auto s = open();
        QCOMPARE(s->IsMDRPItem(dept, item), mdrp);
    }
};

QTEST_MAIN(tst_discounts)
#include "tst_discounts.moc"
