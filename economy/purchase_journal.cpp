/*
 * Stores purchases as JSON text under a single preference key. Nothing is cached: each operation
 * reads the whole journal, and the two that change it write it back whole, so short-lived
 * PurchaseJournal objects over the same preferences agree. Writing only sets the preference;
 * saving to disk is left to the caller.
 */
#include "economy/purchase_journal.h"

#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "engine/util/log.h"

namespace glintfall {

PurchaseJournal::State PurchaseJournal::Read() const {
    State state;
    if (!m_prefs.HasKey(kKey)) return state;
    const std::string text = m_prefs.GetString(kKey);
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        state.next = j.at("next").get<long long>();
        for (const auto& e : j.at("entries")) {
            state.entries.push_back(
                {e.at("id").get<std::string>(), e.at("product").get<std::string>(), e.at("consumed").get<bool>()});
        }
    } catch (const std::exception& e) {
        // Kept aside rather than overwritten: the purchases in it can still be recovered by hand.
        gf::Log::Error(std::string("PurchaseJournal: unreadable journal moved to ") + kKey + ".broken (" + e.what() +
                       ")");
        m_prefs.SetString(std::string(kKey) + ".broken", text);
        // A fresh State, because the parse may have failed halfway and left some entries in
        // `state`.
        return State{};
    }
    if (state.next < 1) state.next = 1;
    return state;
}

void PurchaseJournal::Write(const State& state) {
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& e : state.entries)
        entries.push_back({{"id", e.transactionId}, {"product", e.storeId}, {"consumed", e.consumed}});
    m_prefs.SetString(kKey, nlohmann::json{{"next", state.next}, {"entries", entries}}.dump());
}

std::string PurchaseJournal::RecordPending(const std::string& storeId) {
    State state = Read();
    // The counter is stored with the entries: with next at 7 the id is "local-7" and 8 is written
    // back, so trimming old entries does not free their ids.
    const std::string id = "local-" + std::to_string(state.next++);
    state.entries.push_back({id, storeId, false});
    Write(state);
    return id;
}

bool PurchaseJournal::MarkConsumed(const std::string& transactionId) {
    State state = Read();
    bool found = false;
    for (Entry& e : state.entries) {
        if (e.transactionId != transactionId) continue;
        // A repeated confirmation leaves before Write, so the journal stays as it was.
        if (e.consumed) return false;
        e.consumed = true;
        found = true;
    }
    if (!found) return false;
    // Only the newest consumed entries stay; pending ones are never dropped.
    size_t consumed = 0;
    for (const Entry& e : state.entries) consumed += e.consumed;
    std::vector<Entry> kept;
    for (const Entry& e : state.entries) {
        // Entries are appended, so the oldest come first. With 21 consumed and a limit of 20, the
        // first consumed one is skipped, the count falls to 20 and the rest stay.
        if (e.consumed && consumed > kConsumedKept) {
            --consumed;
            continue;
        }
        kept.push_back(e);
    }
    state.entries = std::move(kept);
    Write(state);
    return true;
}

bool PurchaseJournal::IsPending(const std::string& transactionId) const {
    for (const Entry& e : Read().entries)
        if (e.transactionId == transactionId) return !e.consumed;
    return false;
}

std::vector<PurchaseJournal::Entry> PurchaseJournal::Pending() const {
    std::vector<Entry> pending;
    // Binding to a member of the returned State keeps the whole temporary alive for the loop.
    for (const Entry& e : Read().entries)
        if (!e.consumed) pending.push_back(e);
    return pending;
}

std::vector<PurchaseJournal::Entry> PurchaseJournal::Entries() const { return Read().entries; }

}  // namespace glintfall
