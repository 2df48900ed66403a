/*
 * Implements the shared test helpers: a bounded pump of the Qt event loop, and a throwaway Ed25519
 * key pair made with OpenSSL for signing test manifests.
 */
#include "update_test_support.h"

#include <openssl/evp.h>

#include <QCoreApplication>
#include <QThread>

namespace testsupport {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // The condition is checked before the deadline, so one that already holds returns true even with
  // a zero limit; each round handles events for up to 20 ms, then sleeps 5 ms.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds span) {
  // A condition that never holds makes the pump run for the whole span.
  PumpUntil([] { return false; }, span);
}

TestSigningKey::TestSigningKey() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  key_ = key;
  size_t length = public_key_.size();
  if (key != nullptr) EVP_PKEY_get_raw_public_key(key, public_key_.data(), &length);
}

TestSigningKey::~TestSigningKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key_)); }

std::string TestSigningKey::Sign(std::string_view message) const {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  std::string signature(64, '\0');
  size_t length = signature.size();
  // Ed25519 signs the message in one pass with no separate digest; on any failure the returned
  // signature is empty.
  if (EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(key_)) != 1 ||
      EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    signature.clear();
  }
  EVP_MD_CTX_free(context);
  return signature;
}

}  // namespace testsupport
