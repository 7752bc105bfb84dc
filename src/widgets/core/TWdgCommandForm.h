#pragma once
// The stored forms of the key command tables in the bytes of the object stream, as a
// window's controller keeps them. After the signature, the class name and the version come
// the properties, each as its name (a string) and its value, and an end-of-list byte after
// the last:
//   CommandList   a table: its name (a string), whether it is active (a Boolean), then a
//                 list of pairs of integers, the key sequence (its four key bytes as one
//                 32-bit number, Key1 lowest) and the command; for a built-in table only
//                 what differs from the built-in contents, (keys, 0) for an entry removed.
//                 Written when the table has an entry.
//   TableList     a processor: a list of its tables, each as above. Written when it has a
//                 table; reading it replaces every table.
// A stream that is not of this form, or whose values cannot be a table (a command beyond
// 16 bits), raises EReadError and leaves the table or the processor as it was.
#include "platform/sys/TObject.h"
#include "widgets/core/TWdgCommandTable.h"

#include <QByteArray>
#include <optional>
#include <vector>

class TObjectReader;
class TObjectWriter;
class TWdgCommandProcessor;

class TWdgCommandForm : public TObject {
  TB_OBJECT(TWdgCommandForm)
public:
  TWdgCommandForm() = default;
  explicit TWdgCommandForm(TBlank blank) : TObject(blank) {}

  static QByteArray Save(const TWdgCommandTable& table);
  static void Load(const QByteArray& bytes, TWdgCommandTable& table);
  static QByteArray Save(const TWdgCommandProcessor& processor);
  static void Load(const QByteArray& bytes, TWdgCommandProcessor& processor);

  static void ReadForm(TObject& obj, TObjectReader& reader);
  static void WriteForm(const TObject& obj, TObjectWriter& writer);

private:
  static std::unique_ptr<TWdgCommandForm> Read(const QByteArray& bytes);
  QByteArray Bytes() const;

  std::optional<TWdgStoredCommandTable> commandList_;
  std::optional<std::vector<TWdgStoredCommandTable>> tableList_;
};
