#pragma once
// The objects of one kind that live now, each added as it is made and taken out as it goes,
// and told in turn of something that happened. What one of them does when told may end
// another (a window it closes): each is told only while it still lives.
#include <algorithm>
#include <vector>

template <class Scope> class TLiveScopes {
public:
  void Add(const Scope* scope) { scopes_.push_back(scope); }
  void Remove(const Scope* scope) { std::erase(scopes_, scope); }

  template <class Tell> void ForEach(Tell tell) const {
    const std::vector<const Scope*> now = scopes_;
    for (const Scope* scope : now)
      if (std::ranges::find(scopes_, scope) != scopes_.end()) tell(*scope);
  }

private:
  std::vector<const Scope*> scopes_;
};
