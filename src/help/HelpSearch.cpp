/*
 * Matches the query against each page's text word by word. Both are lowercased and split at every
 * run of non-word characters. Each word asked counts every page word it begins, and a page missing
 * any asked word is left out.
 */
#include "help/HelpSearch.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
QStringList HelpSearchWords(const QString& text) {
  static const QRegularExpression separator(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
  return text.toLower().split(separator, Qt::SkipEmptyParts);
}
} // namespace

std::vector<HelpSearchHit> HelpSearchPages(const std::vector<HelpPage>& pages, const QString& query) {
  const QStringList asked = HelpSearchWords(query);
  std::vector<HelpSearchHit> hits;
  if (asked.isEmpty()) return hits;
  for (const HelpPage& page : pages) {
    const QStringList words = HelpSearchWords(page.text);
    int total = 0;
    bool all = true;
    for (const QString& word : asked) {
      // The count is kept per asked word, so a page word that begins with two asked words counts
      // for both: "sch sched" counts "schedules" twice.
      const auto count =
          std::count_if(words.begin(), words.end(), [&](const QString& w) { return w.startsWith(word); });
      all = all && count > 0;
      total += int(count);
    }
    if (all) hits.push_back({page.name, page.title, total});
  }
  // Stable, so pages equal in count and title keep the guide's order.
  std::stable_sort(hits.begin(), hits.end(), [](const HelpSearchHit& a, const HelpSearchHit& b) {
    return a.count != b.count ? a.count > b.count : a.title.compare(b.title, Qt::CaseInsensitive) < 0;
  });
  return hits;
}
