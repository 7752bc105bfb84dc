#pragma once
// The search of the guide: the pages whose text holds every word asked for.
#include "help/HelpPage.h"

#include <vector>

struct HelpSearchHit {
  QString page;
  QString title;
  int count = 0; // how often the page holds the words asked for
};

// A word asked for is found in a word of the page that begins with it, in any letter case
// ("sched" finds "Schedules"). The pages that hold every word come first by how often they
// hold them, then by title; an empty query finds nothing.
std::vector<HelpSearchHit> HelpSearchPages(const std::vector<HelpPage>& pages, const QString& query);
