/*
 * Keeps every attribute table in step with the grid's shape. Each structural change is applied,
 * through the For* helpers, to all column or row lists and to all cell lists. A list added to the
 * struct must also be added to the matching helper, or it will drift out of place.
 */
#include "widgets/lists/core/TAlignGridAttrs.h"

void TAlignGridAttrs::InsertColumn(int index) {
  ForColumnLists([&](auto& list) { list.Insert(index); });
  ForCellLists([&](auto& list) { list.InsertColumn(index); });
}

void TAlignGridAttrs::InsertRow(int index) {
  ForRowLists([&](auto& list) { list.Insert(index); });
  ForCellLists([&](auto& list) { list.InsertRow(index); });
}

void TAlignGridAttrs::MoveColumn(int from, int to) {
  ForColumnLists([&](auto& list) { list.Move(from, to); });
  ForCellLists([&](auto& list) { list.MoveColumn(from, to); });
}

void TAlignGridAttrs::MoveRow(int from, int to) {
  ForRowLists([&](auto& list) { list.Move(from, to); });
  ForCellLists([&](auto& list) { list.MoveRow(from, to); });
}

void TAlignGridAttrs::Clear() {
  ForColumnLists([](auto& list) { list.Clear(); });
  ForRowLists([](auto& list) { list.Clear(); });
  ForCellLists([](auto& list) { list.Clear(); });
}
