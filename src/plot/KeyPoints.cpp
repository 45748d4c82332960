/*
 * Finds the key failures in two passes: the first groups the records into events and tracks the
 * largest load, the second looks up the first event under load and the event that holds the
 * ultimate record.
 */
#include "plot/KeyPoints.h"

#include "model/UltimateLoad.h"

namespace plyfail::plot {

namespace {

bool sameEvent(const HistoryRecord& a, const HistoryRecord& b) {
  return a.kind == RecordKind::Failure && b.kind == RecordKind::Failure && a.load == b.load &&
         a.deformation == b.deformation;
}

}  // namespace

KeyPoints keyPoints(const History& history) {
  // Failure events in file order.
  std::vector<FailureEvent> events;
  const HistoryRecord* previous = nullptr;
  KeyPoints key;
  UltimateLoad<double> ultimate;
  for (const HistoryRecord& record : history.records) {
    const HistoryRecord* before = previous;
    previous = &record;
    if (!record.load) continue;
    if (record.kind != RecordKind::Failure) continue;
    if (record.isHygrothermalFailure()) {
      key.hygrothermal.push_back(&record);
    } else if (ultimate.offer(*record.load)) {
      key.ultimate = &record;
    }
    // Only the record directly before can be joined: a load drop between two equal failures starts
    // a new event.
    if (events.empty() || before == nullptr || !sameEvent(*before, record) ||
        events.back().records.back() != before) {
      events.push_back(FailureEvent{&record, {}});
    }
    events.back().records.push_back(&record);
  }

  for (const FailureEvent& event : events) {
    if (!key.firstPly && !event.first->isHygrothermalFailure()) key.firstPly = event;
    for (const HistoryRecord* record : event.records) {
      // Compared by address, because another event may show the same load.
      if (record == key.ultimate) key.ultimatePlies = event.records;
    }
  }
  if (!events.empty()) key.lastFailure = events.back();
  return key;
}

}  // namespace plyfail::plot
