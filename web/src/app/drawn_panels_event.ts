// The event by which the page's second script (drawn_panels.ts) hands the
// page the maker of its panels: a module of its own, so that the first
// script knows the name without taking in the second.
export const kDrawnPanelsEvent = "armorchance-drawn-panels";
