// The session enumerations' texts and the session message.
#include "ProtoFixture.h"
#include "comm/crs/CrsRptCodes.h"
#include "comm/crs/CrsStatus.h"
#include "comm/crs/SessionEnums.h"
#include "comm/crs/TSessionMsgEvent.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Checks the session layer's lookup tables and its message posting against fixed expectations.
// Result texts and session-kind texts are looked up by masked code, and the state and message
// enumerations must keep their numbers and one-byte size. A session message must arrive only
// through the event queue. Status bytes must map to their trace and progress texts, and report
// codes must fall into the right consolidation and reset-only families. Every check calls the
// function directly with literal inputs; only the message test needs a pass of the event loop.
TEST(SessionEnums, ResultTexts) {
  // The position in the list is the code, so code 2 is expected to give an empty text.
  const QStringList texts{"Initial", "Failed", "", "Successful", "Done", "Cancelled", "User Cancel",
                          "User Cancel", "Timeout", "Busy", "TAPI CLOSED"};
  for (int m = 0; m < texts.size(); ++m) {
    EXPECT_EQ(MsgResultText(m), texts[m]) << m;
    // Setting bit 7 on each code must give the same text as the plain code.
    EXPECT_EQ(MsgResultText(m | 0x80), texts[m]) << "only the low 7 bits count";
  }
  // Code 11 is one past the last text and must give an empty string.
  EXPECT_EQ(MsgResultText(11), "");
}

// The values are stored with jobs and carried in session messages: they never move.
TEST(SessionEnums, StoredValues) {
  const std::pair<int, int> states[] = {{MpsInitial, 0}, {MpsLogon, 1}, {MpsLoggingOn, 2}, {MpsLoggedOn, 3},
                                        {MpsPolling, 4}, {MpsDone, 5},  {MpsClosed, 6},    {MpsAbort, 7}};
  for (const auto& [value, stored] : states) EXPECT_EQ(value, stored);
  const std::pair<int, int> messages[] = {{MpmInitial, 0},     {MpmFailed, 1},        {MpmPollStart, 2},
                                          {MpmSuccessfull, 3}, {MpmDone, 4},          {MpmCancelled, 5},
                                          {MpmUserCancel, 6},  {MpmUserCancelAll, 7}, {MpmBusyTimeOut, 8},
                                          {MpmTapiBusy, 9},    {MpmTapiClosed, 10}};
  for (const auto& [value, stored] : messages) EXPECT_EQ(value, stored);
  // Both enumeration types must fit in one byte.
  EXPECT_EQ(sizeof(tMpState), 1u);
  EXPECT_EQ(sizeof(tMpMessage), 1u);
}

TEST(SessionEnums, CommTypeTexts) {
  const QStringList texts{"Initializing", "Get Single Prog", "Get Selected Progs", "Get All Progs", "Send Single Prog",
                          "Send Selected Progs", "Send All Progs", "Get Single Report", "Script"};
  // Each kind is looked up with bit 7 set, while code 9, past the nine texts, is checked without
  // it.
  for (int t = 0; t < texts.size(); ++t) EXPECT_EQ(CommTypeText(t | 0x80), texts[t]) << t;
  EXPECT_EQ(CommTypeText(9), ""); // no kind of session has it
}

TEST(SessionMsg, IsPostedToTheControllerWithSlotAndMessage) {
  SessionReceiver controller;
  QObject source;
  PostSessionMsg(&controller, 7, MpmTapiBusy, &source);
  EXPECT_TRUE(controller.messages.isEmpty()) << "posted, never sent";
  // Only this pass of the event loop delivers the posted message to the controller.
  QCoreApplication::processEvents();
  ASSERT_EQ(controller.messages.size(), 1);
  EXPECT_EQ(controller.messages[0].slot, 7);
  EXPECT_EQ(controller.messages[0].message, MpmTapiBusy);
  EXPECT_EQ(controller.messages[0].source, &source);
  TSessionMsgEvent event(1, MpmFailed, nullptr);
  EXPECT_EQ(event.Msg(), 0x0590);
  PostSessionMsg(nullptr, 1, MpmFailed, nullptr); // no controller: nothing, and no crash
}

TEST(CrsStatus, Texts) {
  struct Case {
    int byte;
    const char* trace;
    const char* progress;
  };
  // Bytes 0x8A, 0x4F and 0xF0 have no named status and fall to the Wait_Status text with their hex
  // byte. The progress text shows that byte for 0x4F and 0xF0 but not for 0x8A.
  const Case cases[] = {{0x00, "Previous_Cns_Status", "pp"}, {0x10, "PRE_POLL_PROCESSING", "pb"},
                        {0x2F, "PRE_POLL_DONE", "ps"},       {0x30, "PRE_POLL_ERROR", "pe"},
                        {0x50, "CLEAR_PROCESSING", "cb"},    {0x60, "CLEAR_DONE", "cs"},
                        {0x70, "CLEAR_ERROR", "ce"},         {0x8A, "Wait_Status(8A)", "W"},
                        {0x4F, "Wait_Status(4F)", "W(4F)"},  {0xF0, "Wait_Status(F0)", "W(F0)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CrsStatus::TraceText(quint8(c.byte)), c.trace);
    EXPECT_EQ(CrsStatus::ProgressText(quint8(c.byte)), c.progress);
  }
}

TEST(CrsRptCodes, ConsolidationOptionPositions) {
  const std::pair<int, int> positions[] = {{33, 1}, {35, 2}, {34, 3}, {38, 4}, {41, 5},
                                           {42, 6}, {43, 7}, {44, 8}, {45, 9}, {60, 10}};
  for (const auto& [code, position] : positions) {
    const auto options = CrsRptCodes::CnsldtOptions(code, 1, 1);
    // Of the first 15 option bytes, only the one at the code's position is 7 and the rest are 0.
    // For code 35 that is position 2, index 1.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(options[size_t(i)], i + 1 == position ? 7 : 0) << code << " at " << i + 1;
  }
  // With 0 instead of 1 as the third argument, code 33's byte at position 1 is 3 rather than 7.
  EXPECT_EQ(CrsRptCodes::CnsldtOptions(33, 1, 0)[0], 3);
  // Code 70 needs consolidation yet has no position in the table, so every option byte is 0.
  for (auto byte : CrsRptCodes::CnsldtOptions(70, 1, 1)) EXPECT_EQ(byte, 0);
}

TEST(CrsRptCodes, Families) {
  for (int code : {33, 34, 35, 38, 41, 42, 43, 44, 45, 60, 70, 99}) EXPECT_TRUE(CrsRptCodes::NeedsCnsldt(code)) << code;
  for (int code : {36, 47, 49, 55, 56, 59, 61, 64, 66, 80, 81, 82, 83, 96}) EXPECT_FALSE(CrsRptCodes::NeedsCnsldt(code)) << code;
  // The codes 47, 49, 55, 61, 64, 66, 82, 83 and 96 clear in reset only and also need no
  // consolidation.
  for (int code : {47, 49, 50, 51, 52, 53, 54, 55, 61, 64, 65, 66, 82, 83, 96})
    EXPECT_TRUE(CrsRptCodes::ClearsInResetOnly(code)) << code;
  for (int code : {33, 35, 36, 48, 56, 62, 81}) EXPECT_FALSE(CrsRptCodes::ClearsInResetOnly(code)) << code;
}
