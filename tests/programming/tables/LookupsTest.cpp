// The look-ups: PLU records numbered 999000 + n, whose bytes 18-38 hold seven function
// keys, seven PLUs or one menu look-up by the type in byte 17. The bytes expected are
// written here by hand from the register's record layout.
#include "PluFixture.h"

#include "TestSupport.h"
#include "platform/engine/TTable.h"
#include "programming/framework/PrgDisplayList.h"
#include "programming/framework/PrgFieldLimits.h"
#include "programming/framework/PrgTextTransfer.h"
#include "programming/framework/tEcrPrgCrs3000Table.h"

namespace {
class Lookups : public PluFixture {
protected:
  // Look-up 5 "DRINKS" under manager control, of the type, with the choices.
  static QVariantMap Drinks(int type, QList<qint64> codes) {
    QVariantMap row{{"PluCode", 5}, {"Descriptor", "DRINKS"}, {"Manager Control", true}, {"Lookup Type", type}};
    for (int k = 1; k <= 7; ++k) row.insert(QStringLiteral("Function/Menu Code%1").arg(k), codes.value(k - 1));
    return row;
  }
  // The record: the head (code 999005, byte 3, "DRINKS", manager flag, type), the choices
  // and 11 zero bytes.
  static QByteArray Record(const char* type, const char* choices) {
    return Hex("99 90 05 00 44 52 49 4E 4B 53 20 20 20 20 20 20 01") + Hex(type) + Hex(choices) + QByteArray(11, '\0');
  }
  QByteArray SentRecord(const QVariantMap& row) {
    Empty(Lkup());
    Store(Lkup(), {row});
    const QList<QByteArray> blocks = Send(Plu());
    return blocks.size() == 1 ? blocks[0].mid(2) : QByteArray();
  }
  QList<qint64> ReceivedCodes(const QByteArray& record) {
    Receive(Plu(), {record});
    const QList<QVariantMap> rows = RowsOf(Lkup());
    QList<qint64> codes;
    if (rows.size() == 1)
      for (int k = 1; k <= 7; ++k) codes.append(rows[0].value(QStringLiteral("Function/Menu Code%1").arg(k)).toLongLong());
    return codes;
  }
};

const char* const kFunctionChoices = "FF 00 12 FF 00 00 FF 00 00 FF 00 00 FF 00 00 FF 00 00 FF 99 99";
const char* const kPluChoices = "12 34 56 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 99 89 99";
const char* const kMenuChoices = "00 42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
// Entries no type the program knows writes: neither BCD nor a function key's FF.
const char* const kOddChoices = "00 05 12 34 56 78 9A BC DE F0 FF FF 00 00 01 AB CD EF 10 20 30";
} // namespace

TEST_F(Lookups, EachTypeGoesAsItsChoicesAndComesBackTheSame) {
  struct Case {
    const char* name;
    int type;
    QList<qint64> codes;
    const char* typeByte;
    const char* choices;
  };
  const Case cases[] = {
      {"function keys 12, 0 ... 0, 9999", 0, {12, 0, 0, 0, 0, 0, 9999}, "00", kFunctionChoices},
      {"PLUs 123456, 1, 0 ... 998999", 1, {123456, 1, 0, 0, 0, 0, 998999}, "01", kPluChoices},
      {"menu look-up 42", 2, {42, 0, 0, 0, 0, 0, 0}, "02", kMenuChoices},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SentRecord(Drinks(c.type, c.codes)).toHex(' '), Record(c.typeByte, c.choices).toHex(' '));
    EXPECT_EQ(ReceivedCodes(Record(c.typeByte, c.choices)), c.codes);
    const QList<QVariantMap> rows = RowsOf(Lkup());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("PluCode"), 5);
    EXPECT_EQ(rows[0].value("Descriptor"), QStringLiteral("DRINKS      "));
    EXPECT_EQ(rows[0].value("Manager Control"), true);
    EXPECT_EQ(rows[0].value("Lookup Type"), c.type);
  }
}

// A menu look-up keeps only its first code: one stored in the other choices is not sent,
// and bytes the register left there do not come back.
TEST_F(Lookups, AMenuLookupSendsOnlyItsFirstCodeAndReceivesTheOthersAsZero) {
  EXPECT_EQ(SentRecord(Drinks(2, {42, 7, 7, 7, 7, 7, 7})).toHex(' '), Record("02", kMenuChoices).toHex(' '));
  EXPECT_EQ(ReceivedCodes(Record("02", "00 42 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11 11")),
            (QList<qint64>{42, 0, 0, 0, 0, 0, 0}));
}

// Another type byte: the program does not know what its entries say, so a received one
// keeps the seven entries' bytes as they came, each entry's three bytes as one number
// (high byte first), and sends them back as those bytes; it is said in the log.
TEST_F(Lookups, AnUnknownTypeKeepsItsEntriesBytesAsTheyCame) {
  EXPECT_EQ(SentRecord(Drinks(3, {1, 2, 3, 4, 5, 6, 0xABCDEF})).toHex(' '),
            Record("03", "00 00 01 00 00 02 00 00 03 00 00 04 00 00 05 00 00 06 AB CD EF").toHex(' '));
  static QStringList logged;
  logged.clear();
  const QtMessageHandler kept = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    logged.append(text);
  });
  EXPECT_EQ(ReceivedCodes(Record("03", kOddChoices)), (QList<qint64>{1298, 3430008, 10140894, 15794175, 1, 11259375, 1056816}));
  qInstallMessageHandler(kept);
  EXPECT_EQ(RowsOf(Lkup()).value(0).value("Lookup Type"), 3);
  EXPECT_TRUE(logged.contains(QStringLiteral("Invalid Function/Plu/MLU flag! (look-up 5, type 3)"))) << logged.join('\n').toStdString();
  EXPECT_TRUE(prompter.shown.isEmpty()) << "no box in the middle of a receive";
}

TEST_F(Lookups, TheRegistersNumber999005IsLookup5) {
  Receive(Plu(), {PluFixture::PluRecord(12) + Record("00", kFunctionChoices) + Bcd(999999, 3) + QByteArray(47, '\0')});
  const QList<QVariantMap> rows = RowsOf(Lkup());
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("PluCode"), 5);
  EXPECT_EQ(rows[1].value("PluCode"), 999);
  EXPECT_EQ(RowsOf(Plu()).size(), 1);
}

TEST_F(Lookups, AReceiveWithoutLookupsEmptiesTheirTable) {
  Store(Lkup(), {LkupRow(3)});
  Receive(Plu(), {PluFixture::PluRecord(12)});
  EXPECT_TRUE(RowsOf(Lkup()).isEmpty());
  EXPECT_EQ(RowsOf(Plu()).size(), 1);
}

// A look-up's number and choices go out only where their places hold them: a negative one
// or one with more digits than its place stops the send, naming the look-up and the field,
// and nothing else is written for it (a look-up -5 as the PLU code 998995, a choice -7 as
// 7). Look-up 1000 has no register number (999000 + 1000 needs seven digits).
TEST_F(Lookups, ANumberOrChoiceItsPlaceCannotHoldStopsTheSend) {
  const struct {
    int number;
    int type;
    QList<qint64> codes;
    const char* refusal;
  } cases[] = {
      {-5, 0, {}, "PluCode -5: field \"PluCode\": Min Value is 0"},
      {1000, 0, {}, "PluCode 1000: field \"PluCode\": Max Value is 999"},
      {5, 1, {1, -7}, "PluCode 5: field \"Function/Menu Code2\": Min Value is 0"},
      {5, 0, {-12}, "PluCode 5: field \"Function/Menu Code1\": Min Value is 0"},
      {5, 0, {12345}, "PluCode 5: Field \"Function/Menu Code1\": Max Value is 9999"},
      {5, 2, {10000}, "PluCode 5: Field \"Function/Menu Code1\": Max Value is 9999"},
      {5, 1, {0, 0, 0, 0, 0, 0, 1000000}, "PluCode 5: Field \"Function/Menu Code7\": Max Value is 999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    QVariantMap row = Drinks(c.type, c.codes);
    row.insert(QStringLiteral("PluCode"), c.number);
    Empty(Lkup());
    Store(Lkup(), {row});
    try {
      Send(Plu());
      ADD_FAILURE() << "sent";
    } catch (const EEncodeAborted& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.refusal))) << e.Message().toStdString();
    }
  }
  // At their limits they go.
  EXPECT_EQ(SentRecord(Drinks(0, {9999})).mid(18, 3).toHex(' '), "ff 99 99");
  EXPECT_EQ(SentRecord(Drinks(1, {999999})).mid(18, 3).toHex(' '), "99 99 99");
}

// The limits where a value is typed (the grid, the detail window): the number 0 to 999,
// the type the byte the register keeps, a choice 0 to 999999. An import and the send hold
// a choice to what three bytes keep (a type the program does not know keeps them as they
// stand); the type says more (RowRefusal).
TEST_F(Lookups, TheFieldsAreLimitedToWhatTheirPlacesHold) {
  const PrgFieldLimits held(Lkup(), PrgFieldLimits::Scope::Register);
  TTable& entries = Lkup().OpenTable();
  entries.Append();
  TField& choice = entries.FieldByName(QStringLiteral("Function/Menu Code1"));
  choice.SetAsInteger(16777215);
  EXPECT_EQ(held.Refusal(choice), QString());
  choice.SetAsInteger(16777216);
  EXPECT_EQ(held.Refusal(choice), QStringLiteral("Max Value is 16777215"));
  entries.Cancel();
  Lkup().CloseTable();

  const PrgFieldLimits limits(Lkup(), PrgFieldLimits::Scope::Typed);
  TTable& table = Lkup().OpenTable();
  table.Append();
  const struct {
    const char* field;
    qint64 value;
    const char* refusal;
  } cases[] = {{"PluCode", -5, "Min Value is 0"},           {"PluCode", 999, ""},
               {"PluCode", 1000, "Max Value is 999"},       {"Lookup Type", 2, ""},
               {"Lookup Type", 3, ""},                      {"Lookup Type", 255, ""},
               {"Lookup Type", 256, "Max Value is 255"},    {"Lookup Type", -1, "Min Value is 0"},
               {"Function/Menu Code3", -1, "Min Value is 0"}, {"Function/Menu Code7", 999999, ""},
               {"Function/Menu Code1", 1000000, "Max Value is 999999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    TField& field = table.FieldByName(QLatin1String(c.field));
    field.SetAsInteger(c.value);
    EXPECT_EQ(limits.Refusal(field), QLatin1String(c.refusal));
  }
  table.Cancel();
  Lkup().CloseTable();
}

// An import file with a look-up numbered -5 is refused, naming the field, and the table
// keeps its rows.
TEST_F(Lookups, AnImportedNegativeNumberIsRefused) {
  Store(Lkup(), {Drinks(1, {100})});
  PrgExportTable(Lkup());
  const QString file = PrgTextTransfer::ExportFile(Lkup());
  QByteArray text = TestSupport::ReadFile(file);
  ASSERT_TRUE(text.startsWith("5,"));
  TestSupport::WriteFile(file, text.replace(0, 2, "-5,"));
  prompter.shown.clear();
  EXPECT_FALSE(PrgImportTable(Lkup()));
  EXPECT_TRUE(prompter.Texts().value(0).endsWith(QLatin1String("Field \"PluCode\": Min Value is 0")))
      << prompter.Texts().value(0).toStdString();
  const QList<QVariantMap> rows = RowsOf(Lkup());
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("PluCode"), 5);
}

// An import is held to what the row's type sends, as the send is: a function key or a
// menu look-up above 9999 is refused, naming the field; a PLU code of six digits and a
// menu look-up's unsent choices are taken.
TEST_F(Lookups, AnImportedChoiceItsTypeCannotSendIsRefused) {
  const struct {
    int type;
    QList<qint64> codes;
    const char* refusal;
  } cases[] = {{0, {12, 0, 12345}, "Field \"Function/Menu Code3\": Max Value is 9999"},
               {2, {10000}, "Field \"Function/Menu Code1\": Max Value is 9999"},
               {0, {65534}, "Field \"Function/Menu Code1\": Max Value is 9999"},
               {0, {12, 65535}, ""},
               {2, {65535}, ""},
               {1, {12345, 0, 999999}, ""},
               {2, {42, 12345}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    Empty(Lkup());
    Store(Lkup(), {Drinks(c.type, c.codes)});
    PrgExportTable(Lkup());
    prompter.shown.clear();
    const bool refused = *c.refusal != 0;
    EXPECT_EQ(PrgImportTable(Lkup()), !refused);
    if (refused) {
      EXPECT_TRUE(prompter.Texts().value(0).endsWith(QLatin1String(c.refusal))) << prompter.Texts().value(0).toStdString();
    }
  }
}

// Received choices at their limits, the register's FF FF included, are stored and go back
// byte for byte, through a send and through the program's own export and import: look-up 1
// of function keys 0, 9999 and FF FF; look-up 2 of PLUs 0, 9999 and 65535 (three bytes, so
// plain digits); menu look-ups 3 and 4 of FF FF and 9999.
TEST_F(Lookups, ChoicesAtTheirLimitsAndFFFFGoBackAsTheyCame) {
  const QByteArray received = Hex("99 90 01 00 46 55 4E 43 20 20 20 20 20 20 20 20 00 00"
                                  " FF 00 00 FF 99 99 FF FF FF FF 00 00 FF 00 00 FF 00 00 FF 00 00") +
                              QByteArray(11, '\0') +
                              Hex("99 90 02 00 50 4C 55 53 20 20 20 20 20 20 20 20 00 01"
                                  " 00 00 00 00 99 99 06 55 35 00 00 00 00 00 00 00 00 00 99 99 99") +
                              QByteArray(11, '\0') +
                              Hex("99 90 03 00 4D 45 4E 55 20 20 20 20 20 20 20 20 01 02"
                                  " FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") +
                              QByteArray(11, '\0') +
                              Hex("99 90 04 00 4D 45 4E 55 20 20 20 20 20 20 20 20 01 02"
                                  " 99 99 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") +
                              QByteArray(11, '\0');
  Receive(Plu(), {received});
  const QList<QVariantMap> rows = RowsOf(Lkup());
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].value("Function/Menu Code2"), 9999);
  EXPECT_EQ(rows[0].value("Function/Menu Code3"), 65535);
  EXPECT_EQ(rows[1].value("Function/Menu Code3"), 65535);
  EXPECT_EQ(rows[1].value("Function/Menu Code7"), 999999);
  EXPECT_EQ(rows[2].value("Function/Menu Code1"), 65535);
  const auto sent = [&] {
    const QList<QByteArray> blocks = Send(Plu());
    return blocks.size() == 1 ? blocks[0].mid(2).toHex(' ') : QByteArray();
  };
  EXPECT_EQ(sent(), received.toHex(' '));

  PrgExportTable(Lkup());
  EXPECT_TRUE(PrgImportTable(Lkup())) << prompter.Texts().join('\n').toStdString();
  EXPECT_EQ(RowsOf(Lkup()), rows);
  EXPECT_EQ(sent(), received.toHex(' '));
}

// A look-up of a type the program does not know is kept as the register holds it: its
// type byte goes back as it came (0x03, and 0x10, which is the byte sixteen and not BCD
// ten) and so do its entries' bytes 18-38, its own export imports back, and the send
// agrees.
TEST_F(Lookups, AReceivedLookupOfAnotherTypeIsKeptByExportImportAndSend) {
  for (const char* type : {"03", "10"}) {
    SCOPED_TRACE(type);
    const QByteArray received = Record(type, kOddChoices);
    Receive(Plu(), {received});
    const QList<QVariantMap> rows = RowsOf(Lkup());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("Lookup Type"), QByteArray::fromHex(type).at(0));
    prompter.shown.clear();
    PrgExportTable(Lkup());
    EXPECT_TRUE(PrgImportTable(Lkup())) << prompter.Texts().join('\n').toStdString();
    EXPECT_EQ(RowsOf(Lkup()), rows);
    const QList<QByteArray> blocks = Send(Plu());
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].mid(2).toHex(' '), received.toHex(' '));
  }
}

// The texts the look-up windows show and take for "Lookup Type" (the grid's list).
TEST_F(Lookups, TheTypeShowsAndTakesItsWords) {
  const PrgDisplayList list = dynamic_cast<tEcrPrgCrs3000Table&>(Lkup()).FieldTexts(QStringLiteral("Lookup Type"));
  EXPECT_EQ(list.TextOf(QVariant()), QStringLiteral("FUNCTION"));
  EXPECT_EQ(list.TextOf(0), QStringLiteral("FUNCTION"));
  EXPECT_EQ(list.TextOf(1), QStringLiteral("PLU"));
  EXPECT_EQ(list.TextOf(2), QStringLiteral("MLU"));
  EXPECT_EQ(list.TextOf(7), QString()) << "a type outside 0 to 2 shows nothing";
  struct Case {
    const char* typed;
    QVariant stored;
    std::optional<QVariant> value; // nothing: the stored value stays
  };
  const Case cases[] = {{" plu ", 0, 1},  {"Mlu", 0, 2},           {"function", 2, 0},      {"xyz", 2, std::nullopt},
                        {"xyz", QVariant(), 0}, {"PLUMLU", 0, 1}, {"FUNCTIONPLU", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(list.ValueOfTyped(QString::fromLatin1(c.typed), c.stored), c.value);
  }
  EXPECT_TRUE(list.TakesTyping());
  EXPECT_TRUE(list.Accepts(QChar(u'A')));
  EXPECT_TRUE(list.Accepts(QChar(u'z')));
  EXPECT_TRUE(list.Accepts(QChar(u'_')));
  EXPECT_FALSE(list.Accepts(QChar(u'1')));
  EXPECT_FALSE(list.Accepts(QChar(u' ')));
}
