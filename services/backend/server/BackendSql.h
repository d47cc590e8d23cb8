/*
 * Holds the schema and the statements for players, sessions, saves, scores, support codes and
 * uploads. An identity hash or token hash leads to a user_id, which keys the player's other rows.
 * Scores live twice, as rows in scores and as counts in score_bands, so a change that adds a row
 * or moves it to another band must update both together or ranks drift.
 */
#pragma once

#include <cstdint>

namespace carom {

// The statements both stores run, written with PostgreSQL's numbered parameters ($1, $2, ...);
// the SQLite store reads them as its own numbered form (?1, ?2, ...). Values are always bound,
// never spliced into the text.
namespace BackendSql {

// Order matters: a table comes after those it references, and the backfill after scores and
// score_bands. Every statement can be run again on an existing store; the backfill adds nothing
// once score_bands has a row.
inline constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (user_id TEXT PRIMARY KEY, display_name TEXT NOT NULL, ball_id TEXT)",
    "CREATE TABLE IF NOT EXISTS identities (kind TEXT NOT NULL, identity_hash TEXT NOT NULL, "
    "user_id TEXT NOT NULL REFERENCES players (user_id), PRIMARY KEY (kind, identity_hash))",
    "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, "
    "user_id TEXT NOT NULL REFERENCES players (user_id), created BIGINT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS cloud_saves (user_id TEXT PRIMARY KEY REFERENCES players (user_id), "
    "data TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, user_id TEXT NOT NULL REFERENCES players (user_id), "
    "score BIGINT NOT NULL, posted BIGINT NOT NULL, PRIMARY KEY (board, user_id))",
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, posted, user_id)",
    // How many rows each band of kScoreBand scores holds, so a rank sums a few bands and counts
    // only its own band's rows instead of every row ahead.
    "CREATE TABLE IF NOT EXISTS score_bands (board TEXT NOT NULL, band BIGINT NOT NULL, entries BIGINT NOT NULL, "
    "PRIMARY KEY (board, band))",
    // Stores written before the bands existed get theirs once.
    "INSERT INTO score_bands (board, band, entries) SELECT board, score / 64, COUNT(*) FROM scores "
    "WHERE NOT EXISTS (SELECT 1 FROM score_bands) GROUP BY board, score / 64",
    "CREATE TABLE IF NOT EXISTS support_codes (code TEXT PRIMARY KEY, grants TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS code_redemptions (code TEXT NOT NULL REFERENCES support_codes (code), "
    "user_id TEXT NOT NULL REFERENCES players (user_id), redeemed BIGINT NOT NULL, PRIMARY KEY (code, user_id))",
    "CREATE TABLE IF NOT EXISTS support_uploads (uuid TEXT PRIMARY KEY, document TEXT NOT NULL, received BIGINT NOT NULL)",
};

// The width of a score band; the schema's backfill above uses the same number.
inline constexpr std::int64_t kScoreBand = 64;

inline constexpr const char* kFindIdentity = "SELECT user_id FROM identities WHERE kind = $1 AND identity_hash = $2";
// The player row must exist before its identity or session, since both reference it. ball_id is
// left NULL until one is set.
inline constexpr const char* kAddPlayer = "INSERT INTO players (user_id, display_name) VALUES ($1, $2)";
inline constexpr const char* kAddIdentity = "INSERT INTO identities (kind, identity_hash, user_id) VALUES ($1, $2, $3)";
inline constexpr const char* kPlayer = "SELECT user_id, display_name FROM players WHERE user_id = $1";

inline constexpr const char* kAddSession = "INSERT INTO sessions (token_hash, user_id, created) VALUES ($1, $2, $3)";
inline constexpr const char* kSessionPlayer = "SELECT user_id FROM sessions WHERE token_hash = $1";

inline constexpr const char* kCloudSave = "SELECT data FROM cloud_saves WHERE user_id = $1";
// A second save replaces the whole stored text; nothing is merged.
inline constexpr const char* kPutCloudSave =
    "INSERT INTO cloud_saves (user_id, data) VALUES ($1, $2) ON CONFLICT (user_id) DO UPDATE SET data = excluded.data";

inline constexpr const char* kSetBall = "UPDATE players SET ball_id = $2 WHERE user_id = $1";
// No row comes back either for an unknown player or for one without a ball.
inline constexpr const char* kBall = "SELECT ball_id FROM players WHERE user_id = $1 AND ball_id IS NOT NULL";

// Only a strictly higher score replaces the old one. An equal score changes nothing, so the
// earlier posted time, and the place it earns in a tie, is kept.
inline constexpr const char* kPostScore =
    "INSERT INTO scores (board, user_id, score, posted) VALUES ($1, $2, $3, $4) ON CONFLICT (board, user_id) "
    "DO UPDATE SET score = excluded.score, posted = excluded.posted WHERE excluded.score > scores.score";
// Ties go to the earlier post, then the smaller user_id. kRowsAhead must compare in the same
// order, or a listed position and a computed rank would disagree.
inline constexpr const char* kTopRows =
    "SELECT s.user_id, p.display_name, s.score FROM scores s JOIN players p ON p.user_id = s.user_id "
    "WHERE s.board = $1 ORDER BY s.score DESC, s.posted, s.user_id LIMIT $2";
inline constexpr const char* kOwnRow =
    "SELECT s.score, s.posted, p.display_name FROM scores s JOIN players p ON p.user_id = s.user_id "
    "WHERE s.board = $1 AND s.user_id = $2";
// The old score tells which band a row is leaving, so it has to be read before kPostScore
// overwrites it.
inline constexpr const char* kScoreOf = "SELECT score FROM scores WHERE board = $1 AND user_id = $2";
// A band that falls to zero keeps its row, which adds nothing to a sum.
inline constexpr const char* kLeaveBand = "UPDATE score_bands SET entries = entries - 1 WHERE board = $1 AND band = $2";
inline constexpr const char* kJoinBand =
    "INSERT INTO score_bands (board, band, entries) VALUES ($1, $2, 1) ON CONFLICT (board, band) "
    "DO UPDATE SET entries = score_bands.entries + 1";
// SUM over no rows is NULL, hence the COALESCE to 0. For a score of 130 the band is 130 / 64 = 2,
// so this sums bands 3 and up, while kRowsAhead counts within band 2 with $5 = 192. The two
// results added together give the rows ahead.
inline constexpr const char* kRowsInBandsAbove =
    "SELECT COALESCE(SUM(entries), 0) FROM score_bands WHERE board = $1 AND band > $2";
// Rows ahead of one within its own band: $5 is the first score of the next band.
inline constexpr const char* kRowsAhead =
    "SELECT COUNT(*) FROM scores WHERE board = $1 AND score < $5 AND (score > $2 OR (score = $2 AND (posted < $3 OR "
    "(posted = $3 AND user_id < $4))))";

// Issuing a code again replaces its grants but leaves its redemptions, so a player who has claimed
// it still counts as having done so.
inline constexpr const char* kPutSupportCode =
    "INSERT INTO support_codes (code, grants) VALUES ($1, $2) ON CONFLICT (code) DO UPDATE SET grants = excluded.grants";
inline constexpr const char* kSupportCode = "SELECT grants FROM support_codes WHERE code = $1";
inline constexpr const char* kRedemption = "SELECT redeemed FROM code_redemptions WHERE code = $1 AND user_id = $2";
// With no conflict clause, a second redemption by the same player breaks the primary key and
// fails.
inline constexpr const char* kAddRedemption =
    "INSERT INTO code_redemptions (code, user_id, redeemed) VALUES ($1, $2, $3)";

// The first document under a uuid stays; a repeat inserts nothing and raises no error.
inline constexpr const char* kAddSupportUpload =
    "INSERT INTO support_uploads (uuid, document, received) VALUES ($1, $2, $3) ON CONFLICT (uuid) DO NOTHING";
inline constexpr const char* kSupportUpload = "SELECT document FROM support_uploads WHERE uuid = $1";

}  // namespace BackendSql

}  // namespace carom
