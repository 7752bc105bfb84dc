#pragma once
// For the tests of printed pages: the texts of a page's items whose element names start
// with one of the prefixes, line by line (items at the same height), left to right.
#include "reports/engine/RptPageModel.h"

#include <QList>
#include <QStringList>

#include <algorithm>

inline QList<QStringList> RptPageLines(const RptPage& page, const QStringList& prefixes) {
  QList<const RptItem*> items;
  for (const RptItem& item : page.items)
    if (std::any_of(prefixes.begin(), prefixes.end(), [&](const QString& p) { return item.element.startsWith(p); }))
      items << &item;
  std::sort(items.begin(), items.end(), [](const RptItem* a, const RptItem* b) {
    return qFuzzyCompare(a->rectMm.top(), b->rectMm.top()) ? a->rectMm.left() < b->rectMm.left() : a->rectMm.top() < b->rectMm.top();
  });
  QList<QStringList> lines;
  double top = -1;
  for (const RptItem* item : items) {
    if (lines.isEmpty() || !qFuzzyCompare(item->rectMm.top(), top)) lines << QStringList();
    top = item->rectMm.top();
    lines.last() << item->text;
  }
  return lines;
}
