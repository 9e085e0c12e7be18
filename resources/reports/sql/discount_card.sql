-- The discount card of a client (the client card picks it by point_number): the holder's name,
-- the card's number and whether it is active, and the discount it gives (a fixed percent, the
-- cumulative steps or a price level, by discount_type).
select point.point_number, point.name_point, point.card_number, point.card_activated, point.discount_type,
point.discount_card_percent
from point
where point.point_number is not null
