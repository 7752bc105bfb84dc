#pragma once
// The index of the guide: each page's title and index keywords, in alphabetical order.
#include "help/HelpPage.h"

#include <vector>

struct HelpIndexEntry {
  QString keyword;
  QString page;
  QString title; // of the page
};

// Sorted by keyword without regard to case, then by page title; a keyword a page gives twice
// is listed once.
std::vector<HelpIndexEntry> HelpIndexEntries(const std::vector<HelpPage>& pages);
