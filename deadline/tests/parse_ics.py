"""Reads an iCalendar file with the icalendar package and prints, as JSON,
what a diary would take from its one event: the test of delai-cli's
calendar files compares it with the values it expects."""

import json
import sys

import icalendar


def main(path):
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = list(calendar.walk("VEVENT"))
    event = events[0]
    dtend = event.get("dtend")
    alarms = [{
        "action": str(alarm.get("action")),
        # The trigger relative to the event's start, in whole seconds.
        "trigger": int(alarm.get("trigger").dt.total_seconds()),
        "description": str(alarm.get("description")),
    } for alarm in event.walk("VALARM")]
    print(json.dumps({
        "version": str(calendar.get("version")),
        "prodid": str(calendar.get("prodid")),
        "events": len(events),
        "uid": str(event.get("uid")),
        "dtstamp": event.get("dtstamp").dt.isoformat(),
        "dtstart": event.get("dtstart").dt.isoformat(),
        "dtend": dtend.dt.isoformat() if dtend is not None else None,
        "summary": str(event.get("summary")),
        "description": str(event.get("description")),
        "alarms": alarms,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
