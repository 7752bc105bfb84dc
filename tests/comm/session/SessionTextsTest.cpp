// The line-error texts of the communication window, its port names, the modem signals it
// shows and where it stands.
#include "comm/session/CommWindowPlacement.h"
#include "comm/session/DirectPortName.h"
#include "comm/session/LineErrorReport.h"
#include "comm/session/ModemSignalsText.h"
#include "model/EConvertError.h"

#include <gtest/gtest.h>

namespace {
// One expected report of ReportLineError: the code and break flag passed in, then the text added
// to the last progress line, the text of a new line, and the mark written to the log.
struct LineErrorCase {
  int code;
  bool lineBreak;
  const char* append;
  const char* line;
  const char* mark;
};

class LineErrorTest : public ::testing::TestWithParam<LineErrorCase> {};

// Each part is compared with a QLatin1String, so an empty expected text must match an empty
// QString in the report.
TEST_P(LineErrorTest, GivesTheProgressTextAndTheLogMark) {
  const LineErrorCase& c = GetParam();
  const LineErrorReport report = ReportLineError(c.code, c.lineBreak);
  EXPECT_EQ(report.appendToLast, QLatin1String(c.append));
  EXPECT_EQ(report.line, QLatin1String(c.line));
  EXPECT_EQ(report.logMark, QLatin1String(c.mark));
}

// A break wins over the code: 0 and 3 both give "<B>" with no new line. Code 0 without a break is
// the undefined error. Codes past 8, and negative ones, still print their number followed by
// "Undefined".
INSTANTIATE_TEST_SUITE_P(
    Codes, LineErrorTest,
    ::testing::Values(LineErrorCase{0, true, "<B>", "", "Break"}, LineErrorCase{3, true, "<B>", "", "Break"},
                      LineErrorCase{0, false, "", " <UNDEFINED COMM ERROR> ", "Undefined_Comm_Error"},
                      LineErrorCase{1, false, "", " <Comm. Error 1 Buffer overrun> ", "Error_1"},
                      LineErrorCase{2, false, "", " <Comm. Error 2 UART overrun> ", "Error_2"},
                      LineErrorCase{3, false, "", " <Comm. Error 3 parity> ", "Error_3"},
                      LineErrorCase{4, false, "", " <Comm. Error 4 framing> ", "Error_4"},
                      LineErrorCase{5, false, "", " <Comm. Error 5 CTS> ", "Error_5"},
                      LineErrorCase{6, false, "", " <Comm. Error 6 DSR> ", "Error_6"},
                      LineErrorCase{7, false, "", " <Comm. Error 7 RLSD> ", "Error_7"},
                      LineErrorCase{8, false, "", " <Comm. Error 8 Xmit Queue full> ", "Error_8"},
                      LineErrorCase{9, false, "", " <Comm. Error 9 Undefined> ", "Error_9"},
                      LineErrorCase{-1, false, "", " <Comm. Error -1 Undefined> ", "Error_-1"}));

// number is nullopt where the name does not name a direct port at all.
struct PortCase {
  const char* name;
  std::optional<int> number;
};

class PortNameTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortNameTest, ADirectPortIsTheNumberAfterItsName) {
  EXPECT_EQ(DirectComNumber(QString::fromLatin1(GetParam().name)), GetParam().number);
}

// The prefix is matched with its case, so "direct to com4" is not a direct port. A space before
// the number is accepted, and 65535 is the highest number taken.
INSTANTIATE_TEST_SUITE_P(Ports, PortNameTest,
                         ::testing::Values(PortCase{"Direct to COM12", 12}, PortCase{"Direct to COM1", 1},
                                           PortCase{"Direct to COM 3", 3}, PortCase{"Direct to COM0", 0},
                                           PortCase{"Direct to COM65535", 65535},
                                           PortCase{"Shop Modem", std::nullopt},
                                           PortCase{"direct to com4", std::nullopt}));

// A name with the prefix but without a whole number from 0 to 65535 throws EConvertError instead
// of returning nullopt. Both 65536 and -1 fail this way.
TEST(PortName, ADirectPortWithoutAWholeNumberIsAConversionError) {
  for (const char* name : {"Direct to COM", "Direct to COMx", "Direct to COM1.5", "Direct to COM65536",
                           "Direct to COM-1"}) {
    try {
      DirectComNumber(QString::fromLatin1(name));
      // Reached only when DirectComNumber returned without throwing.
      ADD_FAILURE() << name << " was taken";
    } catch (const EConvertError& e) {
      EXPECT_TRUE(e.Message().endsWith(QStringLiteral("is not a valid integer value"))) << e.Message().toStdString();
    }
  }
}
// Each state is padded to the same width ("ON " or "OFF"), so the text is always the same length.
// The last field therefore ends in a space when it is ON.
TEST(ModemSignals, EachSignalIsOnOrOffInItsOwnWidth) {
  EXPECT_EQ(ModemSignalsText(true, true, true), "CTS: ON   DSR: ON   DCD: ON ");
  EXPECT_EQ(ModemSignalsText(false, false, false), "CTS: OFF  DSR: OFF  DCD: OFF");
  EXPECT_EQ(ModemSignalsText(true, false, true), "CTS: ON   DSR: OFF  DCD: ON ");
}

TEST(CommWindowPlacement, WindowsOfDifferentPortsStandInThreeColumns) {
  const QSize screen(1024, 768);
  // By this arithmetic the window is 324 by 600. On 1024x768 that puts middle at 350 and top at
  // 84.
  const int middle = (1024 - 324) / 2, top = (768 - 600) / 2;
  const struct {
    int portIndex;
    int left;
  } cases[] = {{0, middle - 234}, {1, middle + 234}, {2, middle}, {3, middle - 234},
               {4, middle + 234}, {5, middle},       {-1, middle}};
  for (const auto& c : cases) EXPECT_EQ(CommWindowTopLeft(c.portIndex, screen), QPoint(c.left, top)) << c.portIndex;
  // On a screen smaller than the window its title bar stays on the screen.
  EXPECT_EQ(CommWindowTopLeft(0, QSize(640, 480)), QPoint(0, 0));
  // On 640x480, middle is (640-324)/2 = 158 and top (480-600)/2 = -60, which is raised to 0. Port
  // 0 would be at 158-234 = -76 and is moved to 0. Port 1 lands at 392.
  EXPECT_EQ(CommWindowTopLeft(1, QSize(640, 480)), QPoint(158 + 234, 0));
}

// A window that would open exactly on another one (a failed session's window kept open,
// and its retry's) opens a step down and to the right of it, never past the screen's edge.
TEST(CommWindowPlacement, AWindowOpensClearOfOneStandingInItsPlace) {
  const QSize screen(1024, 768);
  // This is where port 0 stands on 1024x768 (350-234, 84). Each step moves it 32 right and 32
  // down.
  const QPoint place(116, 84);
  const struct {
    QList<QPoint> taken;
    QPoint expected;
  } cases[] = {{{}, place},
               {{QPoint(350, 84)}, place},
               {{place}, QPoint(148, 116)},
               {{QPoint(148, 116), place}, QPoint(180, 148)},
               {{place, QPoint(180, 148)}, QPoint(148, 116)}};
  for (const auto& c : cases) EXPECT_EQ(CommWindowClearOf(place, c.taken, screen), c.expected) << c.taken.size();
  // At the right edge it moves down only; at the bottom right corner it stays.
  EXPECT_EQ(CommWindowClearOf(QPoint(700, 84), {QPoint(700, 84)}, screen), QPoint(700, 116));
  // At x 700 a step right would pass 1024 (732+324), so only y moves. At y 168 a step down would
  // end at 800 with the window's height, past 768, so the place is kept.
  EXPECT_EQ(CommWindowClearOf(QPoint(700, 168), {QPoint(700, 168)}, screen), QPoint(700, 168));
}
} // namespace
