#pragma once
// How the PLU windows reach PLUs besides the table they edit: a cursor of their own on the
// machine's PLU table, or a second cursor on a table, to read and search without moving
// the cursor the user works with, the PLU code a user typed as a number, and the names of
// many PLU codes at once.
#include <QString>
#include <QVariantList>
#include <memory>

class TTable;
class tEcrPrg;

namespace PluLookup {
// A cursor on the PLU table of the machine the program belongs to; nullptr when the
// machine has no PLU program.
std::unique_ptr<TTable> MachinePlus(const tEcrPrg& program);
// Another cursor on the same table, open, on its primary index.
std::unique_ptr<TTable> SecondCursor(TTable& table);
// The whole number of the text; EConvertError "'<text>' is not a valid integer value"
// for a text that is none.
qint64 CodeOf(const QString& text);
// For each code, in order, the "Descriptor" of the first PLU of the table (in the order of
// its primary index) whose "PluCode" it is, as the field's text; null for a null code or
// one no PLU has. One query for all the codes.
QVariantList Descriptors(TTable& plus, const QVariantList& codes);
} // namespace PluLookup
