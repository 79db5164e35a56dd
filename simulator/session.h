// What the simulator keeps for one run besides the shared engine's state:
// the project it runs, the author tools' state and the copies it reads its
// action lists and fields into. Start-up makes it; the simulator's services
// hold it for the run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/document/card_argument.h"
#include "engine/project/project.h"
#include "simulator/field_cache.h"
#include "simulator/hotspots/hotspot_log.h"

namespace htx {

struct SimulatorSession {
  // Started by the authoring tool with its launch token: the screen is left
  // as it is at the end, for the tool to find.
  bool launched_mode = false;
  std::optional<std::string> project_name;  // as typed; none: nothing to do
  std::optional<CardArgument> first_card;   // the card argument, when it parses
  Project project;
  HotspotLog hotspot_log;
  // The action list being run, copied out of its topic file.
  std::vector<uint8_t> action_copy;
  FieldCache fields;
};

}  // namespace htx
