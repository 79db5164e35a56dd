// Playing an FLI or FLC animation named in current_file_name.
#pragma once


namespace htx {

struct Context;

struct FlicRequest {
  int count = 0;     // rounds; 0: until a key is pressed
  int mode = -1;     // -1: the smallest 256-colour mode that holds it
  bool positioned = false;
  int x = 0, y = 0;
};

// False when the file cannot be read, is no animation, or no mode shows it.
bool play_flic(Context& ctx, const FlicRequest& request);

}  // namespace htx
