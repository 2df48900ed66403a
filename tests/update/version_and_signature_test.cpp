/*
 * Tests version comparison and release signature checking. Versions compare component by component
 * as numbers, and malformed text yields no order at all. A signature passes only for the exact
 * signed bytes under the matching key. SHA-256 gives the same digest whether fed all at once or in
 * pieces.
 */
#include <gtest/gtest.h>

#include <optional>

#include "update/release_signature.h"
#include "update/version_number.h"
#include "update_test_support.h"

namespace {

TEST(VersionNumberTest, VersionsCompareAsNumbers) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    std::optional<int> order;
    bool a_newer;
  };
  const Case cases[] = {
      {u"1.10", u"1.9", 1, true},
      {u"1.9", u"1.10", -1, false},
      {u"1.2.0.0", u"1.2.0.0", 0, false},
      {u"1.2", u"1.2.0.0", 0, false},
      {u"1.3", u"1.2.0.0", 1, true},
      {u"2", u"10", -1, false},
      {u"1.02", u"1.2", 0, false},
      {u"", u"1.0", std::nullopt, false},
      {u"1.0", u"", std::nullopt, false},
      {u"1..2", u"1.0", std::nullopt, false},
      {u"1.2a", u"1.0", std::nullopt, false},
      {u"-1", u"0", std::nullopt, false},
      {u"1.2.", u"1.0", std::nullopt, false},
      {u"1234567890", u"1", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a, c.a + std::char_traits<char16_t>::length(c.a)) + " vs " +
                 std::string(c.b, c.b + std::char_traits<char16_t>::length(c.b)));
    EXPECT_EQ(update::CompareVersions(c.a, c.b), c.order);
    EXPECT_EQ(update::IsNewerVersion(c.a, c.b), c.a_newer);
  }
  EXPECT_TRUE(update::ParseVersion(update::OwnVersion()).has_value());
}

TEST(ReleaseSignatureTest, OnlyTheExactBytesUnderTheKeyPass) {
  const testsupport::TestSigningKey key;
  const testsupport::TestSigningKey other;
  const std::string message = "<update><Version>9.0</Version></update>";
  const std::string signature = key.Sign(message);
  ASSERT_EQ(signature.size(), 64u);

  std::string flipped = message;
  // Changing a single bit of one byte must already break verification.
  flipped[10] ^= 1;
  std::string bad_signature = signature;
  bad_signature[0] ^= 1;
  struct Case {
    const char* name;
    std::string message;
    std::string signature;
    const update::PublicKey& key;
    bool valid;
  };
  const Case cases[] = {
      {"signed bytes", message, signature, key.public_key(), true},
      {"a flipped byte", flipped, signature, key.public_key(), false},
      {"a flipped signature bit", message, bad_signature, key.public_key(), false},
      {"another key", message, signature, other.public_key(), false},
      {"the built-in key", message, signature, update::BuiltInReleaseKey(), false},
      {"no signature", message, "", key.public_key(), false},
      {"a short signature", message, signature.substr(0, 63), key.public_key(), false},
      {"a trailing byte", message + "\n", signature, key.public_key(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(update::VerifyReleaseSignature(c.message, c.signature, c.key), c.valid) << c.name;
  }
}

TEST(ReleaseSignatureTest, Sha256OfKnownTexts) {
  EXPECT_EQ(update::Sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  update::Sha256 pieces;
  pieces.Add("a");
  pieces.Add("bc");
  EXPECT_EQ(pieces.FinishHex(), update::Sha256Hex("abc"));
  // FinishHex starts the hash afresh, so a second call yields the digest of empty input.
  EXPECT_EQ(pieces.FinishHex(), update::Sha256Hex(""));
  EXPECT_TRUE(update::IsSha256Hex(update::Sha256Hex("abc")));
  EXPECT_FALSE(update::IsSha256Hex("abc"));
  EXPECT_FALSE(update::IsSha256Hex(std::string(63, 'a') + "g"));
}

}  // namespace
