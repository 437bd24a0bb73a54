// The profile store's side of the profile screen: it opens the screen with every player listed and acts on
// what the player did there (select, add, delete).
#include <cstdio>

#include "shell/profile.h"
#include "shell/profile_manager.h"

using GAME::PAZZLE_PROFILE_MANAGER;

void PROFILE::OpenManager() {
  const std::vector<std::string>& names = GetProfileNames();
  m_manager = m_host->MakeManager(m_font);
  if (!m_manager) return;
  for (const std::string& name : names) m_manager->AddName(name);
  // The current player is selected, so that an immediate select or delete acts on them and no one else.
  if (!m_manager->SelectName(m_name)) {
    m_manager->AddName(m_name);
    m_manager->SelectName(m_name);
  }
}

int PROFILE::Update() {
  if (!m_manager) return 0;
  switch (m_manager->Update(0, 0.0f)) {
    case PAZZLE_PROFILE_MANAGER::kSelect: {
      const std::string name = m_manager->GetSelectedName();
      m_manager.reset();
      return SelectPlayer(name) ? kPlayerChanged : 0;
    }
    case PAZZLE_PROFILE_MANAGER::kBack:
      m_manager.reset();
      return 0;
    case PAZZLE_PROFILE_MANAGER::kAdded:
      if (!AddPlayer(m_manager->GetAddedName())) {
        std::fprintf(stderr, "profile: the name cannot be a player's folder name; not added\n");
        m_manager->RemoveName(m_manager->GetAddedName());
      }
      return kScreenOpen;
    case PAZZLE_PROFILE_MANAGER::kDelete:
      return DeleteSelectedPlayer();
    default:
      return kScreenOpen;
  }
}

// The row goes only when the folder did; deleting someone else keeps the current player.
int PROFILE::DeleteSelectedPlayer() {
  const std::string name = m_manager->GetSelectedName();
  const bool wasCurrent = name == m_name;
  if (!DeletePlayer(name)) return kScreenOpen;
  m_manager->RemoveSelected();
  if (!wasCurrent) {
    m_manager->SelectName(m_name);
    return kScreenOpen;
  }
  // The row the list selected now is the new current player (the store already chose one if it cannot be).
  const std::string next = m_manager->GetSelectedName();
  if (next != m_name && !SelectPlayer(next)) m_manager->SelectName(m_name);
  if (!m_manager->SelectName(m_name)) {
    m_manager->AddName(m_name);
  }
  return kPlayerChanged;
}

void PROFILE::Draw() {
  if (m_manager) m_manager->Draw(0);
}

void PROFILE::LayoutManager(int x, int y) {
  if (m_manager) m_manager->Layout(x, y);
}
