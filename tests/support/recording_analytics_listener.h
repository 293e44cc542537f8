/*
 * Writes analytics calls as text lines into a journal that the test owns. Several listeners can
 * share one journal, which then shows the order of calls across them, with each line's name
 * telling who was called.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/i_on_track_ad_day_impression_events.h"
#include "ads/i_on_track_ad_impression_event.h"

namespace test_support {

// An analytics destination of both lists that writes every call into a shared journal:
// "<name> impression title,type,count,keyword[,source]" and "<name> day days,title,type,count".
class RecordingAnalyticsListener : public Kestrova::Ads::IOnTrackAdImpressionEvent,
                                   public Kestrova::Ads::IOnTrackAdDayImpressionEvents {
 public:
  // The journal is borrowed and must outlive the listener. It is used without a null check.
  RecordingAnalyticsListener(std::string name, Kestrova::Ads::Trackers tracker, std::vector<std::string>* journal,
                             bool fails = false)
      : name_(std::move(name)), tracker_(tracker), journal_(journal), fails_(fails) {}

  Kestrova::Ads::Trackers GetTracker() override { return tracker_; }
  void TrackAdImpressionEvent(const std::string& title, const std::string& type, const std::string& count,
                              const std::string& keyword, const Kestrova::Ads::ImpressionData* impression) override {
    // A failing listener throws before it writes, so its calls leave no line and the journal shows
    // just the listeners that worked.
    if (fails_) throw std::runtime_error(name_ + " is broken");
    // Without impression data the line ends at the keyword, as in "a impression t,banner,1,k";
    // with a source "net" it becomes "a impression t,banner,1,k,net".
    journal_->push_back(name_ + " impression " + title + "," + type + "," + count + "," + keyword +
                        (impression ? "," + impression->ad_source : ""));
  }
  void TrackAdDayImpressionEvents(int days, const std::string& title, const std::string& type,
                                  const std::string& count) override {
    if (fails_) throw std::runtime_error(name_ + " is broken");
    journal_->push_back(name_ + " day " + std::to_string(days) + "," + title + "," + type + "," + count);
  }

 private:
  std::string name_;
  Kestrova::Ads::Trackers tracker_;
  std::vector<std::string>* journal_;
  bool fails_;
};

}  // namespace test_support
