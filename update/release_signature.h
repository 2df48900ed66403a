#pragma once
// What makes a download trustworthy: the manifest carries a detached
// Ed25519 signature over its exact bytes, checked against a public key the
// program is built with, and the manifest names each further download's
// SHA-256 and size.
#include <openssl/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace update {

using PublicKey = std::array<std::uint8_t, 32>;

// The release key's public half, built into the program. Only the maker holds
// the private half; a manifest signed by any other key is refused.
const PublicKey& BuiltInReleaseKey();

// True when `signature` (64 raw bytes) is a valid Ed25519 signature of
// exactly `message` under `key`.
bool VerifyReleaseSignature(std::string_view message, std::string_view signature,
                            const PublicKey& key);

// SHA-256 computed piece by piece, as the bytes of a download arrive.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Add(std::string_view bytes);
  // The digest of everything added, as 64 lower-case hexadecimal digits. The
  // hash starts afresh afterwards.
  std::string FinishHex();

 private:
  EVP_MD_CTX* context_;
};

std::string Sha256Hex(std::string_view bytes);

// True for 64 hexadecimal digits (either letter case).
bool IsSha256Hex(std::string_view text);

}  // namespace update
