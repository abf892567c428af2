#pragma once

#include <string>
#include <vector>

namespace gf {
class Preferences;
}

namespace glintfall {

// The local store's record of purchases, kept in the preference store so that marking a purchase
// consumed commits in the same transaction as what its delivery wrote (the coins). A purchase is
// recorded pending (and saved at once) when the player pays; it is consumed once delivered.
class PurchaseJournal {
public:
    struct Entry {
        std::string transactionId;
        std::string storeId;
        bool consumed = false;
    };

    explicit PurchaseJournal(gf::Preferences& prefs) : m_prefs(prefs) {}

    // Records a new pending purchase and returns its transaction id.
    std::string RecordPending(const std::string& storeId);
    // False when the transaction is unknown or was consumed already.
    bool MarkConsumed(const std::string& transactionId);
    bool IsPending(const std::string& transactionId) const;
    std::vector<Entry> Pending() const;
    std::vector<Entry> Entries() const;

    static constexpr const char* kKey = "LocalStoreJournal";
    // Consumed entries kept for a late confirmation or a second delivery to be recognised.
    static constexpr size_t kConsumedKept = 20;

private:
    struct State {
        long long next = 1;
        std::vector<Entry> entries;
    };
    State Read() const;
    void Write(const State& state);

    gf::Preferences& m_prefs;
};

}  // namespace glintfall
