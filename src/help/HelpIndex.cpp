/*
 * Builds the index from each page's title and keywords. The title goes first, and a keyword equal
 * in any case to one already taken for the page is dropped. Empty ones, such as a missing title,
 * are skipped.
 */
#include "help/HelpIndex.h"

#include <algorithm>

std::vector<HelpIndexEntry> HelpIndexEntries(const std::vector<HelpPage>& pages) {
  std::vector<HelpIndexEntry> entries;
  for (const HelpPage& page : pages) {
    QStringList keywords{page.title};
    for (const QString& keyword : page.keywords)
      if (!keywords.contains(keyword, Qt::CaseInsensitive)) keywords << keyword;
    for (const QString& keyword : keywords)
      if (!keyword.isEmpty()) entries.push_back({keyword, page.name, page.title});
  }
  // stable_sort keeps the pages' order where keyword and title both compare equal.
  std::stable_sort(entries.begin(), entries.end(), [](const HelpIndexEntry& a, const HelpIndexEntry& b) {
    const int byKeyword = a.keyword.compare(b.keyword, Qt::CaseInsensitive);
    return byKeyword != 0 ? byKeyword < 0 : a.title.compare(b.title, Qt::CaseInsensitive) < 0;
  });
  return entries;
}
