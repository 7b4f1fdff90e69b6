// The fixed texts of the game's dialogs and share invitations. Players and testers read them as
// they are, so they live in one table.
#pragma once

struct Messages {
  static constexpr const char* accept = "ACCEPT";
  static constexpr const char* are_you_sure_you_want_to_exit = "ARE YOU SURE YOU WANT TO EXIT??";
  static constexpr const char* game_hash_tag = "#BrindlowGame";
  static constexpr const char* need_write_permission =
      "TO SHARE SCREENSHOT WE NEED READ AND WRITE PERMISSION!";
  static constexpr const char* no = "NO";
  static constexpr const char* ok = "OK";
  static constexpr const char* share_anyway = "SHARE ANYWAY";
  static constexpr const char* share_message =
      "Hey!! Download this awesome game now!! #BrindlowGame";
  static constexpr const char* there_was_a_problem_connecting_to_network =
      "THERE WAS A PROBLEM CONNECTING TO NETWORK!";
  static constexpr const char* yes = "YES";
};
