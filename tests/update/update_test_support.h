#pragma once
// What the update tests share: the event loop run until a condition holds
// (bounded), and an Ed25519 key pair of the test's own to sign manifests.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "update/release_signature.h"

namespace testsupport {

// Runs the Qt event loop until `done` holds or `limit` has passed; true when
// it held.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs the Qt event loop for `span`.
void PumpFor(std::chrono::milliseconds span);

class TestSigningKey {
 public:
  TestSigningKey();
  ~TestSigningKey();
  TestSigningKey(const TestSigningKey&) = delete;
  TestSigningKey& operator=(const TestSigningKey&) = delete;

  const update::PublicKey& public_key() const { return public_key_; }
  // The 64-byte signature of `message`.
  std::string Sign(std::string_view message) const;

 private:
  void* key_ = nullptr;
  update::PublicKey public_key_{};
};

}  // namespace testsupport
