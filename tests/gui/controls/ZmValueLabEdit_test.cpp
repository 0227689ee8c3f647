#include "controls/ZmValueLabEdit.h"
#include "errors/errors.h"
#include "support/test_names.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A real window: an edit box before the field, the field, an edit box after it,
// so the focus moves in and out by Tab as the user moves it.
class ValueLabEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(420, 120);
        before = new QLineEdit(&window);
        before->setGeometry(10, 10, 80, 24);
        field = new TZmValueLabEdit(&window);
        QObject::connect(field, &TZmValueLabEdit::Fehler,
                         [this](std::exception_ptr e) { errors.emplace_back(FehlerText(e).toStdString()); });
        field->setGeometry(240, 56, 81, 24);
        after = new QLineEdit(&window);
        after->setGeometry(330, 10, 80, 24);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The Von field of the main window.
    void makeVon()
    {
        field->setLabelText("Von:");
        field->setLabelWidth(27);
        field->setLabelHeight(16);
        field->setLabelSpacing(12);
        field->setValueDouble(2000);
        field->setMinValue(1);
        field->setMaxValue(1000000);
        field->setKommastellen(2);
    }

    void enter()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(field->hasFocus());
    }

    void leave()
    {
        QTest::keyClick(field, Qt::Key_Tab);
        ASSERT_TRUE(after->hasFocus());
        QCoreApplication::processEvents(); // reported errors arrive after the focus change
    }

    QColor background() const { return field->palette().color(QPalette::Active, QPalette::Base); }

    QWidget window;
    QLineEdit* before = nullptr;
    TZmValueLabEdit* field = nullptr;
    QLineEdit* after = nullptr;
    std::vector<std::string> errors;
};

TEST_F(ValueLabEditTest, NewFieldDefaults)
{
    TZmValueLabEdit fresh;
    EXPECT_EQ(fresh.text(), "0,00");
    EXPECT_EQ(fresh.LabelSpacing(), 5);
    EXPECT_EQ(fresh.Alignment(), Qt::AlignRight);
    EXPECT_EQ(fresh.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(fresh.ValueDouble(), 0);
    EXPECT_EQ(fresh.MinValue(), 0);
    EXPECT_EQ(fresh.MaxValue(), 1000000);
    EXPECT_EQ(fresh.Kommastellen(), 2);
    EXPECT_TRUE(fresh.DezimalTrz());
    EXPECT_TRUE(fresh.AutoSelect());
    EXPECT_EQ(fresh.ActiveColor(), fresh.palette().color(QPalette::Active, QPalette::Base));
    EXPECT_TRUE(fresh.AlterText().isEmpty());
}

TEST_F(ValueLabEditTest, AlignmentTakesLeftRightOrCentre)
{
    field->setAlignment(Qt::AlignLeft);
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    field->setAlignment(Qt::AlignHCenter);
    EXPECT_EQ(field->Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(ValueLabEditTest, LabelStandsLeftOfTheFieldAndFollowsIt)
{
    makeVon();
    field->setGeometry(56, 56, 81, 24);
    QLabel* label = field->EditLabel();
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_EQ(label->text(), "Von:");
    EXPECT_EQ(label->buddy(), field);
    EXPECT_EQ(label->x() + label->width() + 12, 56);
    EXPECT_EQ(label->y(), 60); // centred on the field's height
    EXPECT_EQ(label->height(), 16);
    EXPECT_GE(label->width(), 27);

    field->move(100, 80);
    EXPECT_EQ(label->x() + label->width() + 12, 100);
    EXPECT_EQ(label->y(), 84);

    field->hide();
    EXPECT_FALSE(label->isVisible());
    field->show();
    EXPECT_TRUE(label->isVisible());
}

TEST_F(ValueLabEditTest, ValueDoubleWritesTheGeneralFormWithoutLimits)
{
    field->setMaxValue(100);
    field->setValueDouble(2000.5);
    EXPECT_EQ(field->text(), "2000,5");
    EXPECT_EQ(field->ValueDouble(), 2000.5);
    field->setValueDouble(70);
    EXPECT_EQ(field->text(), "70");
}

TEST_F(ValueLabEditTest, LimitWritersKeepMinBelowMax)
{
    field->setMinValue(1000000); // equal to MaxValue
    EXPECT_EQ(field->MinValue(), 999999);
    EXPECT_EQ(field->ValueDouble(), 999999); // pulled up to the new limit
    EXPECT_EQ(field->text(), "999999");

    field->setMaxValue(5); // below MinValue
    EXPECT_EQ(field->MaxValue(), 1000000);

    field->setMinValue(0);
    field->setValueDouble(70);
    field->setMaxValue(50);
    EXPECT_EQ(field->MaxValue(), 50);
    EXPECT_EQ(field->ValueDouble(), 50);
    EXPECT_EQ(field->text(), "50");
}

TEST_F(ValueLabEditTest, InvalidKommastellenRaisesAndFallsBackToTwo)
{
    const struct {
        int k;
        const char* message;
    } cases[] = {
        {4, "\"4\" ist kein gültiger Wert (0 bis 3)"},
        {-1, "\"-1\" ist kein gültiger Wert (0 bis 3)"},
        {5, "\"5\" ist kein gültiger Wert (0 bis 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        field->setKommastellen(0);
        try {
            field->setKommastellen(c.k);
            ADD_FAILURE() << "no ValueLabEdit raised";
        } catch (const zm::ValueLabEdit& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(field->Kommastellen(), 2);
    }
    field->setKommastellen(3);
    EXPECT_EQ(field->Kommastellen(), 3);
}

TEST_F(ValueLabEditTest, ExtraDecimalIsRemovedWhenItsKeyIsReleased)
{
    enter();
    QTest::keyClicks(field, "12,50"); // the first key replaces the selected "0,00"
    EXPECT_EQ(field->text(), "12,50");

    QTest::keyPress(field, '1');
    EXPECT_EQ(field->text(), "12,501");
    QTest::keyRelease(field, '1');
    EXPECT_EQ(field->text(), "12,50");
}

TEST_F(ValueLabEditTest, OnlyCharactersOfANumberGoIn)
{
    enter();
    QTest::keyClicks(field, "12");
    for (const char c : std::string("a.+ Z")) {
        SCOPED_TRACE(c);
        QTest::keyClick(field, c);
        EXPECT_EQ(field->text(), "12");
    }
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    QTest::keyClick(field, '-'); // MinValue 0
    EXPECT_EQ(field->text(), "12");

    QTest::keyClicks(field, ",,5");
    EXPECT_EQ(field->text(), "12,5");
}

TEST_F(ValueLabEditTest, MinusGoesOnlyIntoAnEmptyTextOfAFieldBelowZero)
{
    field->setMinValue(-100);
    enter();
    QTest::keyClicks(field, "-5-");
    EXPECT_EQ(field->text(), "-5");
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, '-');
    EXPECT_EQ(field->text(), "-5");
}

TEST_F(ValueLabEditTest, PercentageFieldTakesDigitsAndBackspaceOnly)
{
    field->setValueDouble(70);
    field->setMinValue(1);
    field->setMaxValue(100);
    field->setKommastellen(0);
    enter();
    QTest::keyClicks(field, "8a,-.+ 5");
    EXPECT_EQ(field->text(), "85");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "8");

    leave(); // neither limited nor formatted
    EXPECT_EQ(field->text(), "8");
    EXPECT_EQ(field->ValueDouble(), 70);
}

TEST_F(ValueLabEditTest, NavigationAndDeleteKeepWorking)
{
    enter();
    QTest::keyClicks(field, "123");
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "23");
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, '9');
    EXPECT_EQ(field->text(), "293");
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(field->selectedText(), "3");
}

TEST_F(ValueLabEditTest, TypingOverPartOfTheTextDropsItsGroupingDots)
{
    makeVon();
    field->setText("2.000,00");
    enter();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(field->selectedText(), "000");

    QTest::keyClick(field, '5');
    EXPECT_EQ(field->text(), "25,00");
    EXPECT_EQ(field->cursorPosition(), 2);
}

TEST_F(ValueLabEditTest, RefusedCharacterStillRemovesTheSelection)
{
    enter(); // "0,00" selected
    QTest::keyClick(field, 'x');
    EXPECT_EQ(field->text(), "");
}

TEST_F(ValueLabEditTest, BackspaceOverASelectionRemovesOnlyTheSelection)
{
    makeVon();
    field->setText("2.000,00");
    enter();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);

    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "2,00");
    EXPECT_EQ(field->cursorPosition(), 1);
}

TEST_F(ValueLabEditTest, EnterLeavesASelectedTextAlone)
{
    enter();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "0,00");
}

struct Leaving {
    int kommastellen;
    bool dezimalTrz;
    const char* typed;
    const char* text;
    double value;
};

void PrintTo(const Leaving& c, std::ostream* os)
{
    *os << c.kommastellen << (c.dezimalTrz ? " grouped " : " plain ") << '"' << c.typed << '"';
}

class LeavingTest : public ValueLabEditTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTest, LimitsAndFormatsTheValue)
{
    const Leaving& c = GetParam();
    makeVon();
    field->setKommastellen(c.kommastellen);
    field->setDezimalTrz(c.dezimalTrz);
    enter();
    QTest::keyClicks(field, c.typed);
    leave();
    EXPECT_EQ(field->text().toStdString(), c.text);
    EXPECT_EQ(field->ValueDouble(), c.value);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    VonField, LeavingTest,
    ::testing::Values(Leaving{2, true, "2000", "2.000,00", 2000}, Leaving{2, true, "1234,5", "1.234,50", 1234.5},
                      Leaving{2, true, "5000000", "1.000.000,00", 1000000}, Leaving{2, true, "0", "1,00", 1},
                      Leaving{2, true, "12,", "12,00", 12}, Leaving{2, false, "2000", "2000,00", 2000},
                      Leaving{1, true, "234567,8", "234.567,8", 234567.8},
                      Leaving{1, false, "234567,8", "234567,8", 234567.8},
                      Leaving{3, true, "2000,125", "2.000,125", 2000.125}, Leaving{3, false, "2000", "2000,000", 2000}),
    [](const auto& info) {
        const Leaving& c = info.param;
        return "Komma" + std::to_string(c.kommastellen) + (c.dezimalTrz ? "_grouped_" : "_plain_")
               + ::testing_support::testName(c.typed);
    });

TEST_F(ValueLabEditTest, LeavingAnEmptyFieldChangesNothing)
{
    makeVon();
    enter();
    QTest::keyClick(field, Qt::Key_Backspace); // the whole text was selected
    ASSERT_EQ(field->text(), "");
    leave();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->ValueDouble(), 2000);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ValueLabEditTest, BackgroundIsActiveColorWhileFocused)
{
    const QColor normal = background();
    field->setActiveColor(Qt::yellow);
    enter();
    EXPECT_EQ(background(), QColor(Qt::yellow));
    EXPECT_EQ(field->AlteFarbe(), normal);
    leave();
    EXPECT_EQ(background(), normal);
}

TEST_F(ValueLabEditTest, SwitchingToAnotherWindowIsNoLeaving)
{
    makeVon();
    field->setActiveColor(Qt::yellow);
    enter();
    QTest::keyClicks(field, "2500");

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(field->text(), "2500");
    EXPECT_EQ(background(), QColor(Qt::yellow));

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), "2500");
    leave();
    EXPECT_EQ(field->text(), "2.500,00");
    EXPECT_EQ(background(), field->AlteFarbe());
    EXPECT_NE(background(), QColor(Qt::yellow));
}

TEST_F(ValueLabEditTest, PastedLettersAreReportedWhenLeaving)
{
    makeVon();
    const QColor normal = background();
    field->setActiveColor(Qt::yellow);
    QApplication::clipboard()->setText("1.2a");
    enter();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(field->text(), "1.2a");

    leave();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'12a' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(field->text(), "1.2a");
    EXPECT_EQ(field->ValueDouble(), 2000);
    EXPECT_EQ(background(), normal);
}

TEST_F(ValueLabEditTest, LoneCommaIsReportedWhenLeaving)
{
    enter();
    QTest::keyClick(field, ',');
    leave();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "',' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(field->text(), ",");
}

TEST_F(ValueLabEditTest, CopyKeepsTheText)
{
    enter();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "0,00");
    EXPECT_EQ(field->text(), "0,00");
}

TEST_F(ValueLabEditTest, ClickPutsTheCaretWhileTabSelectsAll)
{
    field->setText("1234");
    before->setFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->cursorPosition(), 4);

    QTest::keyClick(field, Qt::Key_Tab);
    enter();
    EXPECT_EQ(field->selectedText(), "1.234,00");
}

TEST_F(ValueLabEditTest, WithoutAutoSelectTabKeepsTheCaret)
{
    field->setAutoSelect(false);
    enter();
    EXPECT_FALSE(field->hasSelectedText());
}

} // namespace
