// The maker's web server, and as whom the organisation comes there.
#pragma once

#include <string>
#include <string_view>

namespace tarvolinex {

struct WebAccount {
  std::string server = {};  // a host with an optional path, or an address with "https://"; never with a secret
  std::string customerReference = {};  // a whole number, as text
  std::string secret = {};             // as it was typed just now, or stood in the settings; empty: it is asked for
  std::string secretCommand = {};      // a shell command that prints it; empty: the desktop's key store is asked
  std::string caFile = {};             // certificates to trust instead of the system's
};

// Where the server is: what says "https://" (or "http://") by itself stays, everything else gets "http://".
std::string WebAddress(std::string_view server);
// Its host alone, without a port.
std::string HostOf(std::string_view server);

// "https://7:secret@host/path" as "https://host/path"; the secret goes to `secret`, when there is one.
std::string WithoutSecret(std::string_view www, std::string& secret);

// Whether anybody has said which server: a name under ".example" is nobody's.
bool NamesServer(const WebAccount& account);

}  // namespace tarvolinex
