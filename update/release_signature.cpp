/*
 * Checks Ed25519 signatures and computes SHA-256 digests through OpenSSL's EVP interface.
 * VerifyReleaseSignature builds a key object from the 32 raw public bytes and runs a one-shot
 * verify; Sha256 keeps one EVP context across Add calls and starts it afresh after each FinishHex.
 * IsSha256Hex checks only the shape of a text.
 */
#include "update/release_signature.h"

#include <openssl/evp.h>

#include <memory>

namespace update {

// The function-local static is built once and lives until the program ends.
const PublicKey& BuiltInReleaseKey() {
  static const PublicKey key = {0x4f, 0x0d, 0x9c, 0xa6, 0x8e, 0x0c, 0xe8, 0x2a, 0x61, 0xda, 0x78,
                                0x92, 0x3e, 0x80, 0x32, 0xa1, 0x99, 0xd1, 0x37, 0x56, 0xb1, 0x92,
                                0x54, 0xf8, 0xac, 0x01, 0x59, 0xa1, 0xd9, 0x80, 0x95, 0x96};
  return key;
}

bool VerifyReleaseSignature(std::string_view message, std::string_view signature,
                            const PublicKey& key) {
  constexpr size_t kSignatureSize = 64;
  // Any other length is refused before OpenSSL sees it.
  if (signature.size() != kSignatureSize) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
      &EVP_PKEY_free);
  if (!pkey) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  // The digest arguments are null because Ed25519 hashes internally and takes the message whole.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) {
    return false;
  }
  // Only 1 means valid; both 0 and a negative error give false.
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                          signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                          message.size()) == 1;
}

// A failed allocation leaves context_ null; Add then does nothing and FinishHex returns an empty
// string, which is never 64 digits.
Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (context_ != nullptr) EVP_DigestInit_ex(context_, EVP_sha256(), nullptr);
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::Add(std::string_view bytes) {
  if (context_ != nullptr) EVP_DigestUpdate(context_, bytes.data(), bytes.size());
}

std::string Sha256::FinishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (context_ == nullptr || EVP_DigestFinal_ex(context_, digest, &length) != 1) return {};
  EVP_DigestInit_ex(context_, EVP_sha256(), nullptr);
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half of each byte first, in lower case; e.g. byte 0x3c gives "3c".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 hash;
  hash.Add(bytes);
  return hash.FinishHex();
}

bool IsSha256Hex(std::string_view text) {
  // Upper-case letters pass too; update_check lowers the manifest's digests before comparing.
  if (text.size() != 64) return false;
  for (const char c : text) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!digit) return false;
  }
  return true;
}

}  // namespace update
